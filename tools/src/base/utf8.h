// SPDX-License-Identifier: Apache-2.0
// UTF-8 checks and the lossy conversion used wherever outside bytes (argument
// words, file paths, system messages) are shown as text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veska::base {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// One step of decoding: the code point found at a position and the number of
// bytes it spans. An ill-formed part yields `valid == false`, `code_point ==
// U+FFFD` and `length` = the maximal subpart of the ill-formed sequence (at
// least 1), as the Unicode Standard recommends for replacement.
struct DecodedCharacter {
  char32_t code_point;
  std::size_t length;
  bool valid;
};

// Decodes the character that starts at `bytes[pos]`; requires pos < size.
DecodedCharacter decode_utf8_at(std::string_view bytes, std::size_t pos);

// True when `bytes` is well-formed UTF-8 (no surrogates, no overlongs, at most
// U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// `bytes` with one U+FFFD in place of each maximal ill-formed subpart; valid
// input is returned unchanged.
std::string lossy_utf8(std::string_view bytes);

// The code points of `bytes`, decoded lossily.
std::vector<char32_t> lossy_code_points(std::string_view bytes);

// Appends the UTF-8 encoding of `code_point` (which must be a scalar value).
void append_utf8(std::string& out, char32_t code_point);

}  // namespace veska::base
