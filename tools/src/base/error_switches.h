// SPDX-License-Identifier: Apache-2.0
// The switches that shape error reports. The one place that reads their
// environment variables; everything else is handed the decision.
#pragma once

namespace veska::base {

struct ErrorSwitches {
  bool backtraces = false;       // error values capture a stack trace
  bool error_locations = false;  // key errors record their source place
};

// The rules, from the variables' values (nullptr when unset):
// - backtraces: VESKA_LIB_BACKTRACE decides when it is set to valid UTF-8
//   (on unless "0"), else VESKA_BACKTRACE decides the same way; otherwise off.
// - error locations: VESKA_BACKTRACE is exactly "1" or "full", or else
//   VESKA_ERROR_LOCATIONS is exactly "1".
ErrorSwitches decide_error_switches(const char* lib_backtrace, const char* backtrace,
                                    const char* error_locations);

// This process's decision: VESKA_LIB_BACKTRACE, VESKA_BACKTRACE and
// VESKA_ERROR_LOCATIONS are read at the first call, and the result is kept
// for the life of the process.
const ErrorSwitches& error_switches();

}  // namespace veska::base
