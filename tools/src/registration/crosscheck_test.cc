// SPDX-License-Identifier: Apache-2.0
// Independent cross-check against OpenSSL's libcrypto, which is linked into
// this test only.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>
#include <random>

#include "registration/address.h"
#include "registration/base58.h"
#include "registration/node_key.h"

namespace veska::registration {
namespace {

// Checks libsodium's signatures with OpenSSL's Ed25519. The NodeId is loaded as a raw public key,
// and the digest arguments are null because Ed25519 takes the whole message in one call. A failure
// to allocate or to initialise returns false, so the tests read it as a failed verification.
bool openssl_verifies(const NodeId& node_id, const NodeSignature& signature,
                      const std::vector<std::uint8_t>& message) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, node_id.bytes.data(),
                                  node_id.bytes.size()),
      EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                              EVP_MD_CTX_free);
  if (!key || !ctx) return false;
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    return false;
  }
  return EVP_DigestVerify(ctx.get(), signature.bytes.data(), signature.bytes.size(),
                          message.data(), message.size()) == 1;
}

// Computes BLAKE2b-512 in one call, as the reference for address_checksum, and checks that the
// digest length is 64.
std::array<std::uint8_t, 64> openssl_blake2b512(const std::vector<std::uint8_t>& data) {
  std::array<std::uint8_t, 64> out{};
  unsigned int size = 0;
  EVP_Digest(data.data(), data.size(), out.data(), &size, EVP_blake2b512(), nullptr);
  EXPECT_EQ(size, 64u);
  return out;
}

TEST(CrossCheckTest, SignaturesVerifyUnderOpenSsl) {
  // The fixed seed makes all 300 rounds repeatable. Message lengths run from 0 to 299, so empty
  // messages are signed too.
  std::mt19937_64 random(20261216);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> seed(32), message(random() % 300);
    for (auto& b : seed) b = static_cast<std::uint8_t>(random());
    for (auto& b : message) b = static_cast<std::uint8_t>(random());
    const auto keypair = derive_node_keypair(seed);
    ASSERT_TRUE(keypair.has_value());
    const auto signature = sign_registration_message(*keypair, message);
    EXPECT_TRUE(openssl_verifies(keypair->node_id(), signature, message)) << round;
    // Flipping the low bit of one byte must break verification. Empty messages skip this step
    // because they have no byte to flip.
    if (!message.empty()) {
      message[random() % message.size()] ^= 1;
      EXPECT_FALSE(openssl_verifies(keypair->node_id(), signature, message)) << round;
    }
  }
}

TEST(CrossCheckTest, ChecksumEqualsOpenSslBlake2b) {
  std::mt19937_64 random(42);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> data(random() % 200);
    for (auto& b : data) b = static_cast<std::uint8_t>(random());
    // Data lengths run from 0 to 199. OpenSSL hashes "SS58PRE" plus the data, so the two digests
    // must match byte for byte.
    std::vector<std::uint8_t> prefixed = {'S', 'S', '5', '8', 'P', 'R', 'E'};
    prefixed.insert(prefixed.end(), data.begin(), data.end());
    EXPECT_EQ(address_checksum(data), openssl_blake2b512(prefixed)) << round;
  }
}

// The two prefix bytes of network `id` (64 to 16383), in the layout the
// published pairs show: id 65 is 50 40, id 255 is 7f c0.
std::array<std::uint8_t, 2> two_byte_prefix(unsigned id) {
  // Bits 2-7 of the low byte go into the first byte, tagged with 0x40. Bits 0-1 and the bits from
  // 8 up go into the second byte. For id 65 (0x41): 0x40>>2 = 0x10, and |0x40 gives 0x50; 0 | 1<<6
  // gives 0x40.
  return {static_cast<std::uint8_t>(((id & 0xFC) >> 2) | 0x40),
          static_cast<std::uint8_t>((id >> 8) | ((id & 3) << 6))};
}

// Networks 256-259, 512-515 and so on have 0x40 as their first byte, the
// lowest first byte of a two-byte prefix. Addresses of theirs are built here
// with OpenSSL's BLAKE2b for the checksum, and must decode.
TEST(CrossCheckTest, TwoBytePrefixWithFirstByte40IsAccepted) {
  EXPECT_EQ(two_byte_prefix(65), (std::array<std::uint8_t, 2>{0x50, 0x40}));
  EXPECT_EQ(two_byte_prefix(255), (std::array<std::uint8_t, 2>{0x7f, 0xc0}));
  // The published account of the well-known development key "Alice".
  AccountId alice;
  const std::uint8_t key[] = {0xd4, 0x35, 0x93, 0xc7, 0x15, 0xfd, 0xd3, 0x1c,
                              0x61, 0x14, 0x1a, 0xbd, 0x04, 0xa9, 0x9f, 0xd6,
                              0x82, 0x2c, 0x85, 0x58, 0x85, 0x4c, 0xcd, 0xe3,
                              0x9a, 0x56, 0x84, 0xe7, 0xa5, 0x6d, 0xa2, 0x7d};
  std::copy(std::begin(key), std::end(key), alice.bytes.begin());
  // For 256 (0x100) the low byte is 0, so the prefix is 40 01, and 259 only raises the second byte
  // to 0xC1. 16128 (0x3F00) gives 40 3F and 16131 gives 40 FF.
  for (const unsigned id : {256u, 257u, 258u, 259u, 512u, 515u, 16128u, 16131u}) {
    const auto prefix = two_byte_prefix(id);
    ASSERT_EQ(prefix[0], 0x40) << id;
    // Built as prefix, then account, then the first two bytes of BLAKE2b-512 over "SS58PRE" plus
    // prefix and account, and the whole is encoded with base58_encode. Parsing must return the
    // same account whatever the network id.
    std::vector<std::uint8_t> payload(prefix.begin(), prefix.end());
    payload.insert(payload.end(), alice.bytes.begin(), alice.bytes.end());
    std::vector<std::uint8_t> hashed = {'S', 'S', '5', '8', 'P', 'R', 'E'};
    hashed.insert(hashed.end(), payload.begin(), payload.end());
    const auto checksum = openssl_blake2b512(hashed);
    payload.insert(payload.end(), checksum.begin(), checksum.begin() + 2);
    const std::string address = base58_encode(payload);
    EXPECT_EQ(parse_account_address(address), alice) << id << " " << address;
  }
}

}  // namespace
}  // namespace veska::registration
