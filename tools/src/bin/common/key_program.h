// SPDX-License-Identifier: Apache-2.0
// What the programs that read or write a node key have in common: the end
// of a run as a value, its report, and the start of such a process.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "base/error_value.h"

namespace veska::bin {

struct RunSucceeded {};

// Writing the result failed; the process ends with status 101.
struct FatalFailure {
  std::string message;
};

using RunOutcome = std::variant<RunSucceeded, base::ErrorValue, FatalFailure>;

// Hands one finished line (LF included) to the output; returns 0 or errno.
using LineWriter = std::function<int(std::string_view)>;

// Writes each line in turn; the first failed write is the fatal failure
// "failed printing to stdout: {system error}", earlier lines staying written.
RunOutcome write_lines(std::span<const std::string> lines, const LineWriter& write_line);

// Call after base::prepare_process: forbids core dumps, then installs the
// diagnostic log, whose failure ends the process as a fatal failure.
void start_key_program();

// The exit status of `outcome`: 0 for success; 1 after writing the error
// report to standard error. A fatal failure ends the process with 101.
int finish(const RunOutcome& outcome);

}  // namespace veska::bin
