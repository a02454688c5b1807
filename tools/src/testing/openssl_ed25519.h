// SPDX-License-Identifier: Apache-2.0
// Ed25519 through OpenSSL's libcrypto: an implementation independent of the
// one the tool uses, for computing expected signatures in tests.
#pragma once

#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace veska::testing {

// Derives the 32-byte Ed25519 public key from a raw seed. If OpenSSL will not build a key from the
// seed, it throws instead of returning a key.
inline std::vector<std::uint8_t> openssl_public_key(
    const std::vector<std::uint8_t>& seed) {
  // The unique_ptr releases the key with EVP_PKEY_free on every path, including the throw below.
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()),
      EVP_PKEY_free);
  if (!key) throw std::runtime_error("bad Ed25519 seed");
  std::vector<std::uint8_t> out(32);
  std::size_t size = out.size();
  EVP_PKEY_get_raw_public_key(key.get(), out.data(), &size);
  return out;
}

// Signs the whole message with plain Ed25519, giving the 64-byte signature that the tests expect
// from the tool for the same seed and message.
inline std::vector<std::uint8_t> openssl_sign(const std::vector<std::uint8_t>& seed,
                                              const std::vector<std::uint8_t>& message) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()),
      EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                              EVP_MD_CTX_free);
  // OpenSSL signs Ed25519 in one shot, so the digest argument is null and the signature comes from
  // a single EVP_DigestSign call, with no update step.
  if (!key || !ctx ||
      EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    throw std::runtime_error("OpenSSL sign setup failed");
  }
  std::vector<std::uint8_t> signature(64);
  // size starts as the buffer length, and EVP_DigestSign writes the length it produced back into
  // it.
  std::size_t size = signature.size();
  if (EVP_DigestSign(ctx.get(), signature.data(), &size, message.data(),
                     message.size()) != 1) {
    throw std::runtime_error("OpenSSL sign failed");
  }
  return signature;
}

}  // namespace veska::testing
