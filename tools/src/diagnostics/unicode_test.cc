// SPDX-License-Identifier: Apache-2.0
#include "diagnostics/unicode.h"

#include <gtest/gtest.h>

namespace veska::diagnostics {
namespace {

TEST(UnicodeTest, Classes) {
  EXPECT_TRUE(is_alphabetic(U'a'));
  EXPECT_TRUE(is_alphabetic(U'\u00E9'));
  EXPECT_TRUE(is_alphabetic(U'\u4E2D'));  // CJK ideograph
  EXPECT_TRUE(is_alphabetic(U'\u0345'));  // a combining mark that is Alphabetic
  EXPECT_FALSE(is_alphabetic(U'1'));
  EXPECT_FALSE(is_alphabetic(U'_'));
  EXPECT_TRUE(is_numeric(U'7'));
  EXPECT_TRUE(is_numeric(U'\u0663'));  // Nd
  EXPECT_TRUE(is_numeric(U'\u2167'));  // Nl: ROMAN NUMERAL EIGHT
  EXPECT_TRUE(is_numeric(U'\u00BD'));  // No: VULGAR FRACTION ONE HALF
  EXPECT_FALSE(is_numeric(U'a'));
  EXPECT_TRUE(is_white_space(U'\u3000'));
  EXPECT_TRUE(is_white_space(U'\u0085'));
  EXPECT_FALSE(is_white_space(U'\u200B'));  // ZERO WIDTH SPACE is not White_Space
}

TEST(UnicodeTest, TrimsWhiteSpaceOnBothSides) {
  EXPECT_EQ(trim_white_space(" \t\xE3\x80\x80warn\xC2\x85 \n"), "warn");
  EXPECT_EQ(trim_white_space("   "), "");
  EXPECT_EQ(trim_white_space("a b"), "a b");
  EXPECT_EQ(trim_white_space("\xff "), "\xff");
}

}  // namespace
}  // namespace veska::diagnostics
