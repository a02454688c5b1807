// SPDX-License-Identifier: Apache-2.0
// The registration message: the fixed 121-byte layout that the node key
// signs and the chain verifies byte for byte.
//
//   offset  size  content
//        0    17  "VESKA_NODE_REG_V1"
//       17    32  family AccountId
//       49    32  child AccountId
//       81    32  NodeId
//      113     8  nonce, unsigned little-endian
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "registration/address.h"
#include "registration/node_key.h"

namespace veska::registration {

inline constexpr std::string_view kRegistrationDomainTag = "VESKA_NODE_REG_V1";
inline constexpr std::size_t kNonceSize = 8;
inline constexpr std::size_t kFamilyOffset = kRegistrationDomainTag.size();
inline constexpr std::size_t kChildOffset = kFamilyOffset + kAccountIdSize;
inline constexpr std::size_t kNodeIdOffset = kChildOffset + kAccountIdSize;
inline constexpr std::size_t kNonceOffset = kNodeIdOffset + kNodeIdSize;
inline constexpr std::size_t kRegistrationMessageSize = kNonceOffset + kNonceSize;
static_assert(kRegistrationMessageSize == 121, "the chain verifies exactly 121 bytes");

struct RegistrationMessage {
  std::array<std::uint8_t, kRegistrationMessageSize> bytes{};
};

// Lays out the message. Nothing is validated: family and child may be equal.
RegistrationMessage encode_registration_message(const AccountId& family,
                                                const AccountId& child,
                                                const NodeId& node_id,
                                                std::uint64_t nonce);

}  // namespace veska::registration
