// SPDX-License-Identifier: Apache-2.0
// The start and the fatal end of each program's process.
#pragma once

#include <new>
#include <string_view>

namespace veska::base {

// Call first in main.
// - Ignores the broken-pipe and file-size-limit signals, so a vanished reader
//   or a full quota turns writes into EPIPE or EFBIG errors that are
//   reported, instead of a silent death by signal.
// - Opens the null device in place of any of descriptors 0, 1 and 2 that is
//   closed, so output to a closed stream is discarded instead of landing in a
//   file that happens to reuse the descriptor.
// - Makes an exception that nothing catches, such as a failed allocation in
//   a function that may not throw, end the process as a fatal failure
//   instead of an abort.
void prepare_process();

// The fatal report of a failed allocation.
inline constexpr std::string_view kOutOfMemory = "memory allocation failed";

// Writes "fatal: {message}" and LF to standard error, ignoring a failed
// write, and ends the process with status 101. Allocates nothing.
[[noreturn]] void exit_fatal(std::string_view message);

// The body of main: prepares the process, then returns what `program`
// returns. A failed allocation that unwinds out of `program`, having
// released (and wiped) what the run held on its way, ends the process as
// the fatal failure kOutOfMemory.
template <typename Program>
int run_main(Program&& program) {
  prepare_process();
  try {
    return program();
  } catch (const std::bad_alloc&) {
    exit_fatal(kOutOfMemory);
  }
}

}  // namespace veska::base
