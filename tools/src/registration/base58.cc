// SPDX-License-Identifier: Apache-2.0
#include "registration/base58.h"

#include <vector>

namespace veska::registration {
namespace {

constexpr std::string_view kAlphabet =
    "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

constexpr std::array<std::int8_t, 128> make_digit_table() {
  std::array<std::int8_t, 128> table{};
  table.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr std::array<std::int8_t, 128> kDigitValue = make_digit_table();

// 33 little-endian 32-bit limbs hold exactly 1056 bits.
constexpr std::size_t kLimbs = kBase58MaxDecodedSize / 4;

}  // namespace

std::optional<Base58Bytes> base58_decode(std::string_view text) {
  std::size_t zeros = 0;
  while (zeros < text.size() && text[zeros] == '1') {
    if (++zeros > kBase58MaxDecodedSize) return std::nullopt;
  }

  std::array<std::uint32_t, kLimbs> limbs{};
  std::size_t used = 0;  // limbs below `used` may be non-zero
  for (std::size_t i = zeros; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80 || kDigitValue[byte] < 0) return std::nullopt;
    std::uint64_t carry = static_cast<std::uint8_t>(kDigitValue[byte]);
    for (std::size_t j = 0; j < used; ++j) {
      const std::uint64_t t = std::uint64_t{limbs[j]} * 58 + carry;
      limbs[j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) {
      if (used == kLimbs) return std::nullopt;  // reached 2^1056
      limbs[used++] = static_cast<std::uint32_t>(carry);
    }
  }

  // Big-endian bytes of the value, without leading zero bytes.
  std::array<std::uint8_t, kBase58MaxDecodedSize> value{};
  std::size_t value_size = 0;
  bool leading = true;
  for (std::size_t j = used; j-- > 0;) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      const auto b = static_cast<std::uint8_t>(limbs[j] >> shift);
      if (leading && b == 0) continue;
      leading = false;
      value[value_size++] = b;
    }
  }
  if (zeros + value_size > kBase58MaxDecodedSize) return std::nullopt;

  Base58Bytes out;
  // `out.data` starts zeroed, which supplies the leading zero bytes.
  std::copy(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(value_size),
            out.data.begin() + static_cast<std::ptrdiff_t>(zeros));
  out.size = zeros + value_size;
  return out;
}

std::string base58_encode(std::span<const std::uint8_t> bytes) {
  std::size_t zeros = 0;
  while (zeros < bytes.size() && bytes[zeros] == 0) ++zeros;

  // The number is built in limbs of five base-58 digits (58^5 < 2^32),
  // least significant first, then spelled out digit by digit.
  constexpr std::uint64_t kLimbBase = 58ULL * 58 * 58 * 58 * 58;
  // log(256) / log(58^5) < 0.274, so this many limbs always suffice.
  std::vector<std::uint32_t> limbs((bytes.size() - zeros) * 274 / 1000 + 1);
  std::size_t used = 0;
  for (std::size_t i = zeros; i < bytes.size(); ++i) {
    std::uint64_t carry = bytes[i];
    for (std::size_t j = 0; j < used; ++j) {
      const std::uint64_t t = (std::uint64_t{limbs[j]} << 8) + carry;
      limbs[j] = static_cast<std::uint32_t>(t % kLimbBase);
      carry = t / kLimbBase;
    }
    while (carry != 0) {
      limbs[used++] = static_cast<std::uint32_t>(carry % kLimbBase);
      carry /= kLimbBase;
    }
  }

  std::string digits;  // least significant first
  digits.reserve(used * 5);
  for (std::size_t j = 0; j < used; ++j) {
    std::uint32_t limb = limbs[j];
    for (int k = 0; k < 5; ++k) {
      digits.push_back(kAlphabet[limb % 58]);
      limb /= 58;
    }
  }
  // The top limb's leading zero digits are not part of the number.
  while (!digits.empty() && digits.back() == kAlphabet[0]) digits.pop_back();

  std::string out(zeros, '1');
  out.append(digits.rbegin(), digits.rend());
  return out;
}

}  // namespace veska::registration
