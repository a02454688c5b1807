// SPDX-License-Identifier: Apache-2.0
#include "diagnostics/unicode.h"

#include <algorithm>
#include <iterator>

#include "base/utf8.h"

namespace veska::diagnostics {
namespace {

// One inclusive range of code points; in_table expects each table to be sorted by low, with no
// overlapping ranges.
struct CodePointRange {
  char32_t low;
  char32_t high;
};

#include "diagnostics/unicode_tables.inc"

template <std::size_t N>
bool in_table(const CodePointRange (&table)[N], char32_t c) {
  // upper_bound finds the first range starting above c, so only the range before it can hold c;
  // with ranges [9,13] and [32,32], c = 11 stops at the second range, and 11 <= 13 holds.
  const auto* it =
      std::upper_bound(std::begin(table), std::end(table), c,
                       [](char32_t v, const CodePointRange& r) { return v < r.low; });
  return it != std::begin(table) && c <= std::prev(it)->high;
}

// The code point that ends just before `end`, when valid.
bool white_space_before(std::string_view text, std::size_t end, std::size_t& start) {
  // Tries the shortest ending sequence first and accepts only a decode that ends exactly at `end`;
  // if none does, trimming from the right stops there.
  for (std::size_t length = 1; length <= 4 && length <= end; ++length) {
    const auto c = base::decode_utf8_at(text, end - length);
    if (c.valid && c.length == length) {
      start = end - length;
      return is_white_space(c.code_point);
    }
  }
  return false;
}

}  // namespace

bool is_alphabetic(char32_t c) { return in_table(kAlphabetic, c); }
bool is_numeric(char32_t c) { return in_table(kNumeric, c); }
bool is_white_space(char32_t c) { return in_table(kWhiteSpace, c); }

std::string_view trim_white_space(std::string_view text) {
  // Most pieces start and end with printable ASCII: answer those at once.
  auto printable_ascii = [](char c) { return c > ' ' && c < 0x7F; };
  if (!text.empty() && printable_ascii(text.front()) && printable_ascii(text.back())) {
    return text;
  }
  std::size_t begin = 0;
  while (begin < text.size()) {
    const auto c = base::decode_utf8_at(text, begin);
    if (!c.valid || !is_white_space(c.code_point)) break;
    begin += c.length;
  }
  std::size_t end = text.size();
  std::size_t start = 0;
  while (end > begin && white_space_before(text, end, start)) end = start;
  return text.substr(begin, end - begin);
}

}  // namespace veska::diagnostics
