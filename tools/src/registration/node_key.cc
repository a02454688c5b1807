// SPDX-License-Identifier: Apache-2.0
#include "registration/node_key.h"

#include <sodium.h>

#include <algorithm>
#include <string_view>

#include "registration/sodium_init.h"

namespace veska::registration {
namespace {

constexpr std::string_view kKeyErrorKindName = "NodeKeyError";
constexpr std::string_view kSignatureErrorText = "signature error";

static_assert(ExpandedSecretKey::kSize == crypto_sign_SECRETKEYBYTES);

}  // namespace

ExpandedSecretKey::~ExpandedSecretKey() { sodium_memzero(bytes.data(), bytes.size()); }

NodeSecretKey::NodeSecretKey(std::span<const std::uint8_t, kNodeSecretKeySize> bytes) {
  // Kept out of swap where the system allows it; a refusal changes nothing.
  (void)sodium_mlock(bytes_.data(), bytes_.size());
  std::copy(bytes.begin(), bytes.end(), bytes_.begin());
}

NodeSecretKey::NodeSecretKey(NodeSecretKey&& other) noexcept {
  (void)sodium_mlock(bytes_.data(), bytes_.size());
  bytes_ = other.bytes_;
  sodium_memzero(other.bytes_.data(), other.bytes_.size());
}

NodeSecretKey& NodeSecretKey::operator=(NodeSecretKey&& other) noexcept {
  if (this != &other) {
    bytes_ = other.bytes_;
    sodium_memzero(other.bytes_.data(), other.bytes_.size());
  }
  return *this;
}

NodeSecretKey::~NodeSecretKey() {
  sodium_memzero(bytes_.data(), bytes_.size());
  (void)sodium_munlock(bytes_.data(), bytes_.size());
}

NodeKeyError::NodeKeyError(bool record_location, std::source_location where) {
  if (record_location) location_ = where;
}

std::string NodeKeyError::report() const {
  std::string length_complaint = "SecretKey must be ";
  length_complaint += std::to_string(kNodeSecretKeySize);
  length_complaint += " bytes in length";

  std::string out;
  if (location_) {
    out += kKeyErrorKindName;
    out += " (";
    out += location_->file_name();
    out += ':';
    out += std::to_string(location_->line());
    out += ':';
    out += std::to_string(location_->column());
    out += ")\nCaused by:\n    ";
    out += kSignatureErrorText;
    out += "\n    ";
  } else {
    out += kSignatureErrorText;
    out += "\nCaused by:\n    ";
  }
  out += length_complaint;
  return out;
}

std::expected<NodeKeypair, NodeKeyError> derive_node_keypair(
    std::span<const std::uint8_t> key_bytes, bool record_location) {
  if (key_bytes.size() != kNodeSecretKeySize) {
    return std::unexpected(
        NodeKeyError(record_location, std::source_location::current()));
  }
  ensure_sodium_initialised();
  NodeSecretKey secret(key_bytes.first<kNodeSecretKeySize>());
  NodeId node_id;
  ExpandedSecretKey expanded;
  // libsodium hashes and clamps the seed inside `expanded` and then overwrites
  // it with seed || public key, so no expanded scalar outlives this call.
  crypto_sign_seed_keypair(node_id.bytes.data(), expanded.bytes.data(),
                           secret.bytes().data());
  return NodeKeypair(std::move(secret), node_id);
}

NodeSignature sign_registration_message(const NodeKeypair& keypair,
                                        std::span<const std::uint8_t> message) {
  ensure_sodium_initialised();
  // libsodium signs with seed || public key and takes the public half from
  // there, so the signature uses the NodeId held by the key pair. It wipes its
  // own expanded scalar and nonce prefix before returning.
  ExpandedSecretKey expanded;
  const auto seed = keypair.secret().bytes();
  std::copy(seed.begin(), seed.end(), expanded.bytes.begin());
  std::copy(keypair.node_id().bytes.begin(), keypair.node_id().bytes.end(),
            expanded.bytes.begin() + kNodeSecretKeySize);
  NodeSignature signature;
  crypto_sign_detached(signature.bytes.data(), nullptr, message.data(), message.size(),
                       expanded.bytes.data());
  return signature;
}

bool verify_registration_signature(const NodeId& node_id, const NodeSignature& signature,
                                   std::span<const std::uint8_t> message) {
  ensure_sodium_initialised();
  return crypto_sign_verify_detached(signature.bytes.data(), message.data(),
                                     message.size(), node_id.bytes.data()) == 0;
}

}  // namespace veska::registration
