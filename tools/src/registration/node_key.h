// SPDX-License-Identifier: Apache-2.0
// The node's Ed25519 key: derivation from the key file's 32 bytes, signing,
// and the error for key bytes of the wrong length.
//
// Pure Ed25519 as RFC 8032 defines it (no context, no pre-hashing,
// deterministic). Secret bytes are overwritten with zeros when released, and
// the expanded secret exists only inside derivation and signing.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <source_location>
#include <span>
#include <string>

namespace veska::registration {

inline constexpr std::size_t kNodeSecretKeySize = 32;
inline constexpr std::size_t kNodeIdSize = 32;
inline constexpr std::size_t kNodeSignatureSize = 64;

// The node's public key, the RFC 8032 encoding of its point.
struct NodeId {
  std::array<std::uint8_t, kNodeIdSize> bytes{};
  friend bool operator==(const NodeId&, const NodeId&) = default;
};

// R followed by S.
struct NodeSignature {
  std::array<std::uint8_t, kNodeSignatureSize> bytes{};
  friend bool operator==(const NodeSignature&, const NodeSignature&) = default;
};

// The RFC 8032 private key (seed), exactly as the key file holds it. Locked
// in memory where the system allows; wiped when released; moving wipes the
// source.
class NodeSecretKey {
 public:
  explicit NodeSecretKey(std::span<const std::uint8_t, kNodeSecretKeySize> bytes);
  NodeSecretKey(NodeSecretKey&& other) noexcept;
  NodeSecretKey& operator=(NodeSecretKey&& other) noexcept;
  NodeSecretKey(const NodeSecretKey&) = delete;
  NodeSecretKey& operator=(const NodeSecretKey&) = delete;
  ~NodeSecretKey();

  std::span<const std::uint8_t, kNodeSecretKeySize> bytes() const { return bytes_; }

 private:
  std::array<std::uint8_t, kNodeSecretKeySize> bytes_;
};

// libsodium's form of a secret key, seed followed by public key, as the
// signing call takes it. Wiped when released.
struct ExpandedSecretKey {
  static constexpr std::size_t kSize = 64;
  std::array<std::uint8_t, kSize> bytes;

  ExpandedSecretKey() = default;
  ExpandedSecretKey(const ExpandedSecretKey&) = delete;
  ExpandedSecretKey& operator=(const ExpandedSecretKey&) = delete;
  ~ExpandedSecretKey();
};

// The signing key of the node: the secret key and the NodeId derived from it.
// Moving it, by construction or assignment, wipes the source's secret.
class NodeKeypair {
 public:
  NodeKeypair(NodeSecretKey secret, const NodeId& node_id)
      : secret_(std::move(secret)), node_id_(node_id) {}

  const NodeId& node_id() const { return node_id_; }
  const NodeSecretKey& secret() const { return secret_; }

 private:
  NodeSecretKey secret_;
  NodeId node_id_;
};

// Key bytes that are not 32 long. A chain of three levels: the key-parsing
// level (shown only while error locations are on), "signature error", and the
// length complaint.
class NodeKeyError {
 public:
  // Records `where` when `record_location` is set.
  NodeKeyError(bool record_location, std::source_location where);

  // The report, levels joined by LF with no final LF. By default:
  //   signature error
  //   Caused by:
  //       SecretKey must be 32 bytes in length
  // With a recorded location the key-parsing level leads, named by its kind
  // and place, and both lower levels are indented under "Caused by:".
  std::string report() const;

  const std::optional<std::source_location>& location() const { return location_; }

 private:
  std::optional<std::source_location> location_;
};

// Derives the key pair from `key_bytes`, which must be exactly 32 bytes; any
// 32-byte value is a valid key. Fails with NodeKeyError otherwise, which
// records where it was made when `record_location` is set.
std::expected<NodeKeypair, NodeKeyError> derive_node_keypair(
    std::span<const std::uint8_t> key_bytes, bool record_location = false);

// Whether `signature` is valid for `message` under `node_id`, by libsodium's
// verification (which also refuses non-canonical S and small-order keys).
bool verify_registration_signature(const NodeId& node_id, const NodeSignature& signature,
                                   std::span<const std::uint8_t> message);

// Signs `message` with `keypair`. Cannot fail.
NodeSignature sign_registration_message(const NodeKeypair& keypair,
                                        std::span<const std::uint8_t> message);

}  // namespace veska::registration
