// SPDX-License-Identifier: Apache-2.0
// Copies a filter text into the filter's storage and, in the same pass and
// sixteen bytes at a time, marks the bytes that splitting it into pieces and
// reading plain pieces must look at. Installing a long filter then costs
// little per directive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace veska::diagnostics {

// The text in storage of whole blocks of 64 bytes, at least one byte more
// than the text, padded with commas: every piece, the last too, ends at a
// comma. A byte is marked when it is a comma, "=", "[", below 0x21 (white
// space and controls) or 0x80 and above (all of non-ASCII text). Byte i is
// bit i % 64 of word i / 64, and a word of zeros follows the last.
struct ScannedText {
  std::shared_ptr<char[]> storage;
  std::size_t size = 0;
  std::size_t words = 0;
  std::unique_ptr<std::uint64_t[]> marks;
  // Commas in the text, the padding left out.
  std::size_t commas = 0;
  // No byte of the text is 0x80 or above.
  bool ascii = true;

  std::string_view text() const { return {storage.get(), size}; }
};

ScannedText scan_filter_text(std::string_view text);

}  // namespace veska::diagnostics
