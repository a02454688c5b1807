// SPDX-License-Identifier: Apache-2.0
#include "base/utf8.h"

#include <gtest/gtest.h>

namespace veska::base {
namespace {

// The name is printed when a row fails; the input holds raw bytes.
struct LossyCase {
  const char* name;
  std::string input;
  std::string expected;
};

// A run that could begin a valid sequence but stops short becomes one U+FFFD, while a byte that
// fits no sequence is replaced on its own.
TEST(LossyUtf8Test, ReplacesEachMaximalIllFormedSubpart) {
  // U+FFFD encoded as UTF-8.
  const std::string fffd = "\xEF\xBF\xBD";
  const LossyCase cases[] = {
      {"ascii unchanged", "keys/node.key", "keys/node.key"},
      {"valid multibyte unchanged", "caf\xC3\xA9 \xE2\x94\x81 \xF0\x9F\x94\x91",
       "caf\xC3\xA9 \xE2\x94\x81 \xF0\x9F\x94\x91"},
      {"two stray FF bytes give two replacements",
       "a\xFF\xFF"
       "b",
       "a" + fffd + fffd + "b"},
      // A truncated three-byte sequence is one maximal subpart.
      {"truncated sequence is one",
       "a\xE2\x94"
       "b",
       "a" + fffd + "b"},
      {"truncated at end", "a\xF0\x9F\x94", "a" + fffd},
      // Overlong lead bytes are never part of any valid sequence.
      {"overlong C0 80", "\xC0\x80", fffd + fffd},
      // E0 must be followed by A0..BF, so E0 80 is two subparts.
      {"overlong E0 80 80", "\xE0\x80\x80", fffd + fffd + fffd},
      {"surrogate ED A0 80", "\xED\xA0\x80", fffd + fffd + fffd},
      {"above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"lone continuation", "\x80x", fffd + "x"},
      {"lead then ascii", "\xC3(", fffd + "("},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lossy_utf8(c.input), c.expected) << c.name;
    // Input is valid exactly when the lossy conversion leaves it unchanged, so the same table also
    // checks is_valid_utf8.
    EXPECT_EQ(is_valid_utf8(c.input), c.input == c.expected) << c.name;
  }
}

// Uses one code point of each encoded length, 1 to 4 bytes, checks the bytes, then decodes them
// back.
TEST(LossyUtf8Test, CodePointsAndEncodingRoundTrip) {
  const std::u32string points = {U'a', U'\u00E9', U'\u2501', U'\U0001F511'};
  std::string encoded;
  for (char32_t p : points) append_utf8(encoded, p);
  EXPECT_EQ(encoded, "a\xC3\xA9\xE2\x94\x81\xF0\x9F\x94\x91");
  const auto decoded = lossy_code_points(encoded);
  EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), points);
  // The stray FF becomes U+FFFD without swallowing the 'a' after it.
  EXPECT_EQ(lossy_code_points("\xFF"
                              "a"),
            (std::vector<char32_t>{kReplacementCharacter, U'a'}));
}

}  // namespace
}  // namespace veska::base
