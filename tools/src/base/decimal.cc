// SPDX-License-Identifier: Apache-2.0
#include "base/decimal.h"

namespace veska::base {

// Digits are checked left to right, so the first problem met decides the reason.
std::variant<std::uint64_t, std::string_view> parse_unsigned(std::string_view text) {
  if (text.empty()) return std::string_view("cannot parse integer from empty string");
  constexpr std::string_view kInvalidDigit = "invalid digit found in string";
  // Only one '+' is skipped; a second reaches the digit check.
  std::size_t pos = text[0] == '+' ? 1 : 0;
  // A lone "+" is reported as an invalid digit, not as empty.
  if (pos == text.size()) return kInvalidDigit;
  std::uint64_t value = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c < '0' || c > '9') return kInvalidDigit;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests for overflow before multiplying: value is 1844674407370955161 and digit 5 gives
    // (UINT64_MAX - 5) / 10 equal to value, which passes; digit 6 gives one less, which is too
    // large.
    if (value > (UINT64_MAX - digit) / 10) {
      return std::string_view("number too large to fit in target type");
    }
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace veska::base
