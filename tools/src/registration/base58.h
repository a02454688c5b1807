// SPDX-License-Identifier: Apache-2.0
// Base58 with the Bitcoin alphabet, the outer encoding of account addresses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veska::registration {

// The decoder's accumulator size: no decoded string is longer than this.
inline constexpr std::size_t kBase58MaxDecodedSize = 132;

// A decoded byte string held inline; decoding never allocates.
struct Base58Bytes {
  std::array<std::uint8_t, kBase58MaxDecodedSize> data{};
  std::size_t size = 0;

  std::span<const std::uint8_t> bytes() const { return {data.data(), size}; }
};

// Decodes `text`: each leading "1" becomes a zero byte, the rest is one
// big-endian base-58 number. Fails on any byte outside the alphabet, when the
// number reaches 2^1056, or when the result would exceed
// kBase58MaxDecodedSize bytes. Stops at the first failure, so the cost is
// bounded by the accumulator, not by the length of `text`.
std::optional<Base58Bytes> base58_decode(std::string_view text);

// Encodes `bytes`: each leading zero byte becomes "1", the rest follows as
// base-58 digits, most significant first.
std::string base58_encode(std::span<const std::uint8_t> bytes);

}  // namespace veska::registration
