// SPDX-License-Identifier: Apache-2.0
#include "registration/registration_message.h"

#include <algorithm>

namespace veska::registration {

// Writes each field at its fixed offset into a zero-initialised buffer of kRegistrationMessageSize
// bytes, with offsets taken from the header constants.
RegistrationMessage encode_registration_message(const AccountId& family,
                                                const AccountId& child,
                                                const NodeId& node_id,
                                                std::uint64_t nonce) {
  RegistrationMessage message;
  auto* out = message.bytes.data();
  // The domain tag goes in at offset 0 with no terminator, and the family field starts right after
  // its 17 bytes.
  std::copy(kRegistrationDomainTag.begin(), kRegistrationDomainTag.end(), out);
  std::copy(family.bytes.begin(), family.bytes.end(), out + kFamilyOffset);
  std::copy(child.bytes.begin(), child.bytes.end(), out + kChildOffset);
  std::copy(node_id.bytes.begin(), node_id.bytes.end(), out + kNodeIdOffset);
  for (std::size_t i = 0; i < kNonceSize; ++i) {
    // The nonce is stored least significant byte first: byte i takes bits 8i to 8i+7, so
    // 0x0102030405060708 is stored as 08 07 06 05 04 03 02 01 at offsets 113 to 120.
    out[kNonceOffset + i] = static_cast<std::uint8_t>(nonce >> (8 * i));
  }
  return message;
}

}  // namespace veska::registration
