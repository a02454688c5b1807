// SPDX-License-Identifier: Apache-2.0
// Independent cross-check against OpenSSL's libcrypto, which is linked into
// this test only.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>
#include <random>

#include "registration/address.h"
#include "registration/node_key.h"

namespace veska::registration {
namespace {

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

std::array<std::uint8_t, 64> openssl_blake2b512(const std::vector<std::uint8_t>& data) {
  std::array<std::uint8_t, 64> out{};
  unsigned int size = 0;
  EVP_Digest(data.data(), data.size(), out.data(), &size, EVP_blake2b512(), nullptr);
  EXPECT_EQ(size, 64u);
  return out;
}

TEST(CrossCheckTest, SignaturesVerifyUnderOpenSsl) {
  std::mt19937_64 random(20261216);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint8_t> seed(32), message(random() % 300);
    for (auto& b : seed) b = static_cast<std::uint8_t>(random());
    for (auto& b : message) b = static_cast<std::uint8_t>(random());
    const auto keypair = derive_node_keypair(seed);
    ASSERT_TRUE(keypair.has_value());
    const auto signature = sign_registration_message(*keypair, message);
    EXPECT_TRUE(openssl_verifies(keypair->node_id(), signature, message)) << round;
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
    std::vector<std::uint8_t> prefixed = {'S', 'S', '5', '8', 'P', 'R', 'E'};
    prefixed.insert(prefixed.end(), data.begin(), data.end());
    EXPECT_EQ(address_checksum(data), openssl_blake2b512(prefixed)) << round;
  }
}

}  // namespace
}  // namespace veska::registration
