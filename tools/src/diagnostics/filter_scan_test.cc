// SPDX-License-Identifier: Apache-2.0
#include "diagnostics/filter_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace veska::diagnostics {
namespace {

bool is_marked(unsigned char c) {
  return c == ',' || c == '=' || c == '[' || c < 0x21 || c >= 0x80;
}

// The storage, the marks and the counts, byte by byte, padding included.
void expect_scanned(std::string_view text) {
  const ScannedText scanned = scan_filter_text(text);
  ASSERT_EQ(scanned.text(), text);
  ASSERT_EQ(scanned.words, text.size() / 64 + 1);
  std::size_t commas = 0;
  bool ascii = true;
  for (std::size_t i = 0; i < 64 * scanned.words; ++i) {
    const auto c = static_cast<unsigned char>(i < text.size() ? text[i] : ',');
    if (i < text.size()) {
      commas += c == ',';
      ascii = ascii && c < 0x80;
    }
    ASSERT_EQ(scanned.storage[i], static_cast<char>(c)) << i;
    ASSERT_EQ((scanned.marks[i / 64] >> (i % 64)) & 1, is_marked(c) ? 1u : 0u)
        << int{c} << " at " << i;
  }
  EXPECT_EQ(scanned.marks[scanned.words], 0u);
  EXPECT_EQ(scanned.commas, commas);
  EXPECT_EQ(scanned.ascii, ascii);
}

TEST(ScanFilterTextTest, EveryByteValueAtEveryLane) {
  // Each value at each of the 64 lanes, in whole blocks and in the last one.
  for (int value = 0; value < 256; ++value) {
    std::string text(150, 'a');
    for (std::size_t i = 0; i < 64; ++i)
      text[i + (i % 3) * 43] = static_cast<char>(value);
    expect_scanned(text);
  }
}

TEST(ScanFilterTextTest, SizesAroundBlocks) {
  for (const std::size_t size : {0, 1, 63, 64, 65, 127, 128}) {
    expect_scanned(std::string(size, 'a'));
    expect_scanned(std::string(size, ','));
  }
}

TEST(ScanFilterTextTest, CommaCountsOverManyBlocks) {
  // Far more commas than one byte lane can count.
  expect_scanned(std::string(64 * 300 + 5, ','));
}

TEST(ScanFilterTextTest, RandomText) {
  std::mt19937 random(7);
  std::string text(64 * 40 + 17, '\0');
  for (char& c : text) c = static_cast<char>(random());
  expect_scanned(text);
}

}  // namespace
}  // namespace veska::diagnostics
