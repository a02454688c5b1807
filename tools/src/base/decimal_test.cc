// SPDX-License-Identifier: Apache-2.0
#include "base/decimal.h"

#include <gtest/gtest.h>

namespace veska::base {
namespace {

TEST(DecimalTest, ParseUnsignedReasons) {
  // Leading zeros and one '+' are accepted.
  EXPECT_EQ(std::get<std::uint64_t>(parse_unsigned("+007")), 7u);
  // Exactly 2^64 - 1 fits; the failure table shows that one more is too large.
  EXPECT_EQ(std::get<std::uint64_t>(parse_unsigned("18446744073709551615")), UINT64_MAX);
  // "1x99…" would overflow, but the 'x' comes first and sets the reason; " 1" shows that no white
  // space is trimmed.
  const struct {
    std::string_view text;
    std::string_view reason;
  } failures[] = {
      {"", "cannot parse integer from empty string"},
      {"+", "invalid digit found in string"},
      {"++1", "invalid digit found in string"},
      {"-0", "invalid digit found in string"},
      {" 1", "invalid digit found in string"},
      {"18446744073709551616", "number too large to fit in target type"},
      {"1x99999999999999999999", "invalid digit found in string"},
  };
  for (const auto& f : failures) {
    // The streamed text names the failing case.
    EXPECT_EQ(std::get<std::string_view>(parse_unsigned(f.text)), f.reason) << f.text;
  }
}

}  // namespace
}  // namespace veska::base
