// SPDX-License-Identifier: Apache-2.0
#include "base/utf8.h"

#include <cstdint>
#include <cstring>

namespace veska::base {
namespace {

// Allowed range of the second byte for each kind of lead byte; later
// continuation bytes are always 0x80..0xBF.
struct LeadInfo {
  // Total bytes in the sequence, from 2 to 4; 0 marks a byte that can never start one.
  std::size_t length;
  std::uint8_t second_low;
  std::uint8_t second_high;
};

// The narrow second-byte ranges for E0, ED, F0 and F4 reject overlongs, surrogates and values
// above U+10FFFF at the second byte. C0, C1, F5..FF and continuation bytes get length 0.
LeadInfo lead_info(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

DecodedCharacter decode_utf8_at(std::string_view bytes, std::size_t pos) {
  const auto lead = static_cast<std::uint8_t>(bytes[pos]);
  if (lead < 0x80) return {lead, 1, true};
  const LeadInfo info = lead_info(lead);
  if (info.length == 0) return {kReplacementCharacter, 1, false};
  // Keeps the payload bits of the lead byte: for a three-byte lead the mask is 0xFF >> 4 = 0x0F,
  // so E2 contributes 0x2.
  char32_t code_point = lead & (0xFF >> (info.length + 1));
  std::size_t taken = 1;
  while (taken < info.length) {
    // On truncated input, the bytes taken so far form one maximal subpart, so they are consumed
    // together as a single U+FFFD.
    if (pos + taken >= bytes.size()) return {kReplacementCharacter, taken, false};
    const auto byte = static_cast<std::uint8_t>(bytes[pos + taken]);
    const std::uint8_t low = taken == 1 ? info.second_low : 0x80;
    const std::uint8_t high = taken == 1 ? info.second_high : 0xBF;
    // The offending byte is not consumed, so the next decode starts at it: E0 80 80 gives length
    // 1, then each 80 alone, three replacements in all.
    if (byte < low || byte > high) return {kReplacementCharacter, taken, false};
    // Example: for E2 94 81 the value is 0x2, then (0x2 << 6) | 0x14 = 0x94, then (0x94 << 6) |
    // 0x01 = 0x2501.
    code_point = (code_point << 6) | (byte & 0x3F);
    ++taken;
  }
  return {code_point, taken, true};
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    // Runs of ASCII, eight bytes at a time: long arguments are mostly ASCII.
    while (pos + 8 <= bytes.size()) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + pos, sizeof word);
      // A word with any high bit set stops the fast path, and decoding resumes at the start of
      // that word, not at its first non-ASCII byte.
      if ((word & 0x8080808080808080ULL) != 0) break;
      pos += 8;
    }
    if (pos >= bytes.size()) break;
    const DecodedCharacter c = decode_utf8_at(bytes, pos);
    if (!c.valid) return false;
    pos += c.length;
  }
  return true;
}

std::string lossy_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const DecodedCharacter c = decode_utf8_at(bytes, pos);
    if (c.valid) {
      // A valid character is copied from the input rather than re-encoded, so valid input comes
      // back byte for byte.
      out.append(bytes.substr(pos, c.length));
    } else {
      append_utf8(out, kReplacementCharacter);
    }
    pos += c.length;
  }
  return out;
}

std::vector<char32_t> lossy_code_points(std::string_view bytes) {
  std::vector<char32_t> out;
  // Each step consumes at least one byte, so there are never more code points than bytes.
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const DecodedCharacter c = decode_utf8_at(bytes, pos);
    out.push_back(c.code_point);
    pos += c.length;
  }
  return out;
}

// The branch is chosen by size alone, so the caller must pass a scalar value. For example, U+00E9
// is below 0x800 and becomes C3 A9.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace veska::base
