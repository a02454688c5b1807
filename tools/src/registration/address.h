// SPDX-License-Identifier: Apache-2.0
// Chain account addresses: SS58 texts to 32-byte account identifiers and back.
//
// An address is the Base58 text of: a network prefix (one byte for ids below
// 64, two bytes otherwise), the 32 account bytes, and the first two bytes of
// a BLAKE2b-512 checksum over prefix and account. Every network is accepted
// when reading; addresses are always written with network prefix 42.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace veska::registration {

inline constexpr std::size_t kAccountIdSize = 32;

// 32 opaque bytes identifying a chain account. The network prefix of the
// address it came from is not kept.
struct AccountId {
  std::array<std::uint8_t, kAccountIdSize> bytes{};
  friend bool operator==(const AccountId&, const AccountId&) = default;
};

// Why an address text was rejected, in declaration order. The checks of
// parse_account_address run in a fixed order and the first failing one wins.
enum class AddressError { BadBase58, BadLength, InvalidChecksum, InvalidPrefix };

// The bare name of `error`, e.g. "InvalidChecksum".
std::string_view address_error_name(AddressError error);

inline constexpr std::size_t kBlake2b512Size = 64;

// Unkeyed BLAKE2b with a 64-byte digest over `domain` followed by `bytes`.
std::array<std::uint8_t, kBlake2b512Size> blake2b_512(
    std::string_view domain, std::span<const std::uint8_t> bytes);

// BLAKE2b-512 of "SS58PRE" followed by `bytes`.
std::array<std::uint8_t, kBlake2b512Size> address_checksum(
    std::span<const std::uint8_t> bytes);

// Decodes an address text taken exactly as received (no trimming or case
// folding). Checks, in order: Base58 (BadBase58); at least 2 bytes
// (BadLength); first byte below 128 (InvalidPrefix); prefix length + 34 bytes
// in all (BadLength); checksum (InvalidChecksum).
std::expected<AccountId, AddressError> parse_account_address(std::string_view text);

// The address of `account` under network prefix 42: 48 characters, always
// starting with "5".
std::string format_account_address(const AccountId& account);

}  // namespace veska::registration
