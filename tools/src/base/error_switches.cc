// SPDX-License-Identifier: Apache-2.0
#include "base/error_switches.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "base/utf8.h"

namespace veska::base {
namespace {

// Set, valid UTF-8 and not "0"; nullopt when the variable does not decide.
std::optional<bool> on_unless_zero(const char* value) {
  // Ill-formed UTF-8 counts as unset, so the decision falls through to the next variable.
  if (value == nullptr || !is_valid_utf8(value)) return std::nullopt;
  // Any other value, even an empty one, turns the switch on.
  return std::string_view(value) != "0";
}

bool equals(const char* value, std::string_view expected) {
  return value != nullptr && std::string_view(value) == expected;
}

}  // namespace

ErrorSwitches decide_error_switches(const char* lib_backtrace, const char* backtrace,
                                    const char* error_locations) {
  // The library variable decides first, then VESKA_BACKTRACE, then off; the location rule ignores
  // UTF-8 validity and needs exact matches.
  return {
      .backtraces = on_unless_zero(lib_backtrace)
                        .value_or(on_unless_zero(backtrace).value_or(false)),
      .error_locations = equals(backtrace, "1") || equals(backtrace, "full") ||
                         equals(error_locations, "1"),
  };
}

const ErrorSwitches& error_switches() {
  // Initialised once on first call, so later changes to the environment are never seen.
  static const ErrorSwitches decided = decide_error_switches(
      std::getenv("VESKA_LIB_BACKTRACE"), std::getenv("VESKA_BACKTRACE"),
      std::getenv("VESKA_ERROR_LOCATIONS"));
  return decided;
}

}  // namespace veska::base
