// SPDX-License-Identifier: Apache-2.0
#include "registration/base58.h"

#include <gtest/gtest.h>

#include <chrono>

#include "testing/vectors.h"

namespace veska::registration {
namespace {

using testing::from_hex;
using testing::load_vectors;

std::vector<std::uint8_t> decoded(std::string_view text) {
  const auto result = base58_decode(text);
  if (!result) throw std::runtime_error("decode failed");
  return {result->bytes().begin(), result->bytes().end()};
}

TEST(Base58Test, PublishedPairsEncodeAndDecode) {
  const auto pairs = load_vectors("base58_encode_decode.json");
  ASSERT_EQ(pairs.size(), 12u);
  for (const auto& pair : pairs) {
    const auto bytes = from_hex(pair[0].get<std::string>());
    const auto text = pair[1].get<std::string>();
    EXPECT_EQ(base58_encode(bytes), text);
    EXPECT_EQ(decoded(text), bytes) << text;
  }
}

TEST(Base58Test, RejectsTextsOutsideTheAlphabetOrTheAccumulator) {
  const std::string rejected[] = {
      "0",  // zero is not a digit
      "O",
      "I",
      "l",  // nor the look-alike letters
      " 2g",
      "2g ",                        // no trimming
      "2\xC3\xA9",                  // non-ASCII byte
      "0x2a",                       // hexadecimal form
      std::string(133, '1'),        // 133 zero bytes exceed 132
      std::string(181, 'z'),        // value reaches 2^1056
      std::string(132, '1') + "2",  // 132 zeros plus one value byte
  };
  for (const auto& text : rejected) {
    EXPECT_FALSE(base58_decode(text).has_value()) << text;
  }
}

TEST(Base58Test, AccumulatorBoundaries) {
  // 132 leading ones fill the accumulator exactly.
  EXPECT_EQ(decoded(std::string(132, '1')), std::vector<std::uint8_t>(132, 0));
  // 180 'z' digits are 58^180 - 1 < 2^1056, the largest such run that fits.
  EXPECT_EQ(decoded(std::string(180, 'z')).size(), 132u);
  EXPECT_TRUE(decoded("").empty());
  // A "1" after the first other digit is the digit zero, not a leading zero.
  EXPECT_EQ(decoded("21"), std::vector<std::uint8_t>{58});
  EXPECT_EQ(decoded("121"), (std::vector<std::uint8_t>{0, 58}));
}

TEST(Base58Test, HugeTextFailsWithoutReadingItAll) {
  // 16 MiB: a decoder that read it all would spend far longer than this.
  const std::string huge(std::size_t{16} << 20, 'z');
  const std::string ones(std::size_t{16} << 20, '1');
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(base58_decode(huge).has_value());
  EXPECT_FALSE(base58_decode(ones).has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

}  // namespace
}  // namespace veska::registration
