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

// Ends the process with `status` at once. Every program here writes its
// output with write(2) as it goes and keeps nothing in static objects that
// the system would not reclaim, so the exit handlers and static destructors
// are skipped: running them faults in pages of the C++ runtime that
// nothing else touches, which costs a short run a tenth of a millisecond.
[[noreturn]] void end_process(int status);

// Writes "fatal: {message}" and LF to standard error, ignoring a failed
// write, and ends the process with status 101. Allocates nothing.
[[noreturn]] void exit_fatal(std::string_view message);

// The body of main: prepares the process, then ends it with the status
// `program` returns, after everything `program` made is released (and
// wiped). A failed allocation that unwinds out of `program` ends the
// process as the fatal failure kOutOfMemory.
template <typename Program>
[[noreturn]] void run_main(Program&& program) {
  prepare_process();
  int status = 0;
  try {
    status = program();
  } catch (const std::bad_alloc&) {
    exit_fatal(kOutOfMemory);
  }
  end_process(status);
}

}  // namespace veska::base
