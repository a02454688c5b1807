// SPDX-License-Identifier: Apache-2.0
#include "registration/hex.h"

namespace veska::registration {

// Reserves the final size up front, two characters for "0x" plus two per byte, so the loop never
// reallocates. An empty span gives just "0x".
std::string to_prefixed_hex(std::span<const std::uint8_t> bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 + 2 * bytes.size());
  out += "0x";
  for (std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0F]);
  }
  return out;
}

namespace {

// Accepts both letter cases, so parsing also takes uppercase digits, which to_prefixed_hex never
// writes.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool parse_prefixed_hex(std::string_view text, std::span<std::uint8_t> out) {
  // The length check comes first, so every index read in the loop stays inside `text`.
  if (text.size() != 2 + 2 * out.size() || !text.starts_with("0x")) return false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int high = hex_digit(text[2 + 2 * i]);
    const int low = hex_digit(text[3 + 2 * i]);
    if (high < 0 || low < 0) return false;
    out[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return true;
}

}  // namespace veska::registration
