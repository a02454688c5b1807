// SPDX-License-Identifier: Apache-2.0
// The start and the fatal end of each program's process.
#pragma once

#include <string_view>

namespace veska::base {

// Call first in main. Ignores the broken-pipe signal, so a vanished reader
// turns writes into EPIPE errors that are reported instead of a silent death
// by signal, and opens the null device in place of any of descriptors 0, 1
// and 2 that is closed, so output to a closed stream is discarded instead of
// landing in a file that happens to reuse the descriptor.
void prepare_process();

// Writes "fatal: {message}" and LF to standard error, ignoring a failed
// write, and ends the process with status 101.
[[noreturn]] void exit_fatal(std::string_view message);

}  // namespace veska::base
