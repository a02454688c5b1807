// SPDX-License-Identifier: Apache-2.0
#include "command_line/jaro.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "base/utf8.h"

namespace veska::command_line {
namespace {

// Decodes both strings to code points first, so a multibyte character counts as one.
double similarity(std::string_view a, std::string_view b) {
  return jaro_similarity(base::lossy_code_points(a), base::lossy_code_points(b));
}

// The candidate list; the expected suggestion indices in the cases refer to these positions.
const std::vector<std::string_view> kNames = {
    "family", "child", "miner-id", "keypair", "nonce", "output-json", "help"};

// Each case gives the expected index and the score against the named candidate; a score of 0 skips
// the score check. For familly against family, six characters match with no transpositions: (6/7 +
// 6/6 + 6/6)/3 ≈ 0.952.
TEST(JaroTest, SuggestionsForMistypedNames) {
  struct Case {
    std::string_view typed;
    std::optional<std::size_t> suggestion;
    std::string_view best;
    double score;
  };
  const Case cases[] = {
      {"familly", 0, "family", 0.952},
      {"Family", 0, "family", 0.889},  // case matters
      {"miner_id", 2, "miner-id", 0.917},
      {"key", 3, "keypair", 0.810},
      {"out", 5, "output-json", 0.758},
      {"version", std::nullopt, "keypair", 0.524},
      {"json", std::nullopt, "nonce", 0.633},
      {"bogus", std::nullopt, "nonce", 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(suggest(c.typed, kNames), c.suggestion) << c.typed;
    if (c.score > 0) {
      EXPECT_NEAR(similarity(c.typed, c.best), c.score, 0.0005) << c.typed;
    }
  }
}

TEST(JaroTest, StandardDefinition) {
  EXPECT_EQ(similarity("", ""), 1.0);
  EXPECT_EQ(similarity("", "a"), 0.0);
  EXPECT_EQ(similarity("abc", "xyz"), 0.0);
  EXPECT_EQ(similarity("nonce", "nonce"), 1.0);
  // Classic textbook values.
  EXPECT_NEAR(similarity("MARTHA", "MARHTA"), 0.944, 0.0005);
  // Lengths 5 and 8 give a window of 3; D, I, O and N match in order, so t = 0 and the result is
  // (4/5 + 4/8 + 1)/3 ≈ 0.767.
  EXPECT_NEAR(similarity("DIXON", "DICKSONX"), 0.767, 0.0005);
  // Characters, not bytes: one two-byte character against one.
  EXPECT_EQ(similarity("\xC3\xA9", "\xC3\xA9"), 1.0);
  // Ties go to the later candidate.
  const std::vector<std::string_view> twins = {"abcd", "abcd"};
  // Both candidates score the same, so the later one, index 1, wins.
  EXPECT_EQ(suggest("abcx", twins), 1u);
}

// No candidate contains 'q', so each of the 131072 characters is skipped after one bitset test and
// every score is 0.
TEST(JaroTest, HugeNameIsCheap) {
  const std::string huge(std::size_t{128} * 1024, 'q');
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(suggest(huge, kNames), std::nullopt);
  // Quadratic work on this input would take minutes, even unoptimised.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

}  // namespace
}  // namespace veska::command_line
