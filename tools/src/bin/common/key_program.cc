// SPDX-License-Identifier: Apache-2.0
#include "bin/common/key_program.h"

#include <unistd.h>

#include "base/output.h"
#include "base/process.h"
#include "bin/common/process_hardening.h"
#include "diagnostics/log.h"

namespace veska::bin {

// Stops at the first nonzero errno; lines already handed to write_line stay written.
RunOutcome write_lines(std::span<const std::string> lines, const LineWriter& write_line) {
  for (const std::string& line : lines) {
    if (const int error = write_line(line); error != 0) {
      return FatalFailure{"failed printing to stdout: " + base::os_error_text(error)};
    }
  }
  return RunSucceeded{};
}

// Core dumps are forbidden before the log is installed, and so before any key is read.
void start_key_program() {
  forbid_core_dumps();
  if (const auto installed = diagnostics::install_diagnostic_log(); !installed) {
    base::exit_fatal("Unable to install global subscriber: " + installed.error().debug);
  }
}

// An error value is reported on standard error, ignoring a failed write, and gives 1. A fatal
// failure never returns here, because exit_fatal ends with 101.
int finish(const RunOutcome& outcome) {
  if (const auto* error = std::get_if<base::ErrorValue>(&outcome)) {
    (void)base::write_all(STDERR_FILENO, base::render_error_report(*error));
    return 1;
  }
  if (const auto* failure = std::get_if<FatalFailure>(&outcome)) {
    base::exit_fatal(failure->message);
  }
  return 0;
}

}  // namespace veska::bin
