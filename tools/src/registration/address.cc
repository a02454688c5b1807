// SPDX-License-Identifier: Apache-2.0
#include "registration/address.h"

#include <sodium.h>

#include <algorithm>

#include "registration/base58.h"
#include "registration/sodium_init.h"

namespace veska::registration {
namespace {

// This domain text is hashed before the address bytes for every checksum.
constexpr std::string_view kChecksumPreimagePrefix = "SS58PRE";
constexpr std::size_t kChecksumSize = 2;
// Used only when writing; parsing accepts any first byte below 128.
constexpr std::uint8_t kOutputNetworkPrefix = 42;

// Compares the given checksum bytes with the leading bytes of the full 64-byte digest.
bool checksum_matches(std::span<const std::uint8_t> body,
                      std::span<const std::uint8_t> checksum) {
  const auto digest = address_checksum(body);
  return std::equal(checksum.begin(), checksum.end(), digest.begin());
}

}  // namespace

std::string_view address_error_name(AddressError error) {
  switch (error) {
    case AddressError::BadBase58:
      return "BadBase58";
    case AddressError::BadLength:
      return "BadLength";
    case AddressError::InvalidChecksum:
      return "InvalidChecksum";
    case AddressError::InvalidPrefix:
      return "InvalidPrefix";
  }
  return "InvalidPrefix";  // unreachable: every enumerator is handled above
}

std::array<std::uint8_t, kBlake2b512Size> blake2b_512(
    std::string_view domain, std::span<const std::uint8_t> bytes) {
  ensure_sodium_initialised();
  crypto_generichash_state state;
  // No key is used and the output length is fixed at 64; both updates feed one state, so the
  // digest equals that of domain and bytes concatenated.
  crypto_generichash_init(&state, nullptr, 0, kBlake2b512Size);
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(domain.data()),
                            domain.size());
  crypto_generichash_update(&state, bytes.data(), bytes.size());
  std::array<std::uint8_t, kBlake2b512Size> digest;
  crypto_generichash_final(&state, digest.data(), digest.size());
  return digest;
}

std::array<std::uint8_t, kBlake2b512Size> address_checksum(
    std::span<const std::uint8_t> bytes) {
  return blake2b_512(kChecksumPreimagePrefix, bytes);
}

std::expected<AccountId, AddressError> parse_account_address(std::string_view text) {
  const auto decoded = base58_decode(text);
  if (!decoded) return std::unexpected(AddressError::BadBase58);
  const auto bytes = decoded->bytes();
  // Rejects empty and one-byte input before the prefix byte is read.
  if (bytes.size() < 2) return std::unexpected(AddressError::BadLength);

  std::size_t prefix_size;
  // A first byte of 0..63 means a one-byte prefix and 64..127 a two-byte prefix, so a valid
  // address decodes to 35 or 36 bytes.
  if (bytes[0] < 64) {
    prefix_size = 1;
  } else if (bytes[0] < 128) {
    prefix_size = 2;
  } else {
    return std::unexpected(AddressError::InvalidPrefix);
  }
  if (bytes.size() != prefix_size + kAccountIdSize + kChecksumSize) {
    return std::unexpected(AddressError::BadLength);
  }

  // The checksum covers prefix and account, and its last two bytes are compared with the first two
  // bytes of that digest.
  const auto body = bytes.first(prefix_size + kAccountIdSize);
  if (!checksum_matches(body, bytes.last(kChecksumSize))) {
    return std::unexpected(AddressError::InvalidChecksum);
  }
  AccountId account;
  // Copying after the prefix drops the network, so addresses of one account under different
  // prefixes parse to equal ids.
  std::copy(body.begin() + static_cast<std::ptrdiff_t>(prefix_size), body.end(),
            account.bytes.begin());
  return account;
}

std::string format_account_address(const AccountId& account) {
  // 35 bytes: prefix 42, the 32 account bytes, then two checksum bytes taken from the digest of
  // the first 33 bytes.
  std::array<std::uint8_t, 1 + kAccountIdSize + kChecksumSize> raw;
  raw[0] = kOutputNetworkPrefix;
  std::copy(account.bytes.begin(), account.bytes.end(), raw.begin() + 1);
  const auto digest = address_checksum(std::span(raw).first(1 + kAccountIdSize));
  std::copy_n(digest.begin(), kChecksumSize, raw.begin() + 1 + kAccountIdSize);
  return base58_encode(raw);
}

}  // namespace veska::registration
