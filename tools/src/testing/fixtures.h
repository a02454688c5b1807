// SPDX-License-Identifier: Apache-2.0
// Shared fixtures: published addresses with their account bytes, a published
// key, and the registration message built independently of the tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testing/vectors.h"

namespace veska::testing {

// Published SS58 pairs (network prefix 42 unless said otherwise).
inline const std::string kFamilyAddress =
    "5GrwvaEF5zXb26Fz9rcQpDWS57CtERHpNehXCPcNoHGKutQY";
inline const std::string kFamilyAccountHex =
    "d43593c715fdd31c61141abd04a99fd6822c8558854ccde39a5684e7a56da27d";
inline const std::string kChildAddress =
    "5DA4D4GL5iakrn22h5uKoevgvo18Pqj5BcdEUv8etEDPdijA";
inline const std::string kChildAccountHex =
    "3050f8456519829fe03302da802d22d3233a5f4037b9a3e2bcc403ccfcb2d735";
// The same account as kChildPrefix42, typed under network prefix 2.
inline const std::string kChildPrefix2 =
    "FJaco77EJ99VtBmVFibuBJR3x5Qq9KQrgQJvWjqScCcCCae";
inline const std::string kChildPrefix42 =
    "5EnxxUmEbw8DkENKiYuZ1DwQuMoB2UWEQJZZXrTsxoz7SpgG";
inline const std::string kChildPrefix2AccountHex =
    "78b39b0b6dd87cb68009eb570511d21c229bdb5e94129ae570e9b79442ba2665";

// RFC 8032 section 7.1 TEST 1.
inline const std::string kSeedHex =
    "9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60";
inline const std::string kNodeIdHex =
    "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a";

// "VESKA_NODE_REG_V1" || family || child || node id || nonce (LE).
inline std::vector<std::uint8_t> expected_message(const std::string& family_hex,
                                                  const std::string& child_hex,
                                                  const std::string& node_id_hex,
                                                  std::uint64_t nonce) {
  const std::string tag = "VESKA_NODE_REG_V1";
  std::vector<std::uint8_t> m(tag.begin(), tag.end());
  for (const auto& hex : {family_hex, child_hex, node_id_hex}) {
    const auto bytes = from_hex(hex);
    m.insert(m.end(), bytes.begin(), bytes.end());
  }
  for (int i = 0; i < 8; ++i) m.push_back(static_cast<std::uint8_t>(nonce >> (8 * i)));
  return m;
}

}  // namespace veska::testing
