// SPDX-License-Identifier: Apache-2.0
#include "bin/verify_registration_data/verify.h"

#include <string>

#include "bin/common/accounts.h"
#include "registration/hex.h"
#include "registration/node_key.h"
#include "registration/registration_message.h"

namespace veska::verify_registration_data {

using base::ErrorValue;

// Stages run in a fixed order: accounts, node id, signature, then verification. The first failure
// is returned, so a bad family hides every later error.
std::expected<void, ErrorValue> verify_registration(const Args& args) {
  const auto accounts = bin::decode_accounts(args.family, args.child);
  if (!accounts) return std::unexpected(accounts.error());
  registration::NodeId node_id;
  // The hex text must fill node_id.bytes exactly, hence the message asking for 64 digits.
  if (!registration::parse_prefixed_hex(args.node_id, node_id.bytes)) {
    return std::unexpected(ErrorValue::from_message(
        "invalid node id: expected 0x and 64 hexadecimal digits"));
  }
  registration::NodeSignature signature;
  if (!registration::parse_prefixed_hex(args.node_sig, signature.bytes)) {
    return std::unexpected(ErrorValue::from_message(
        "invalid node signature: expected 0x and 128 hexadecimal digits"));
  }
  // The message is encoded exactly as the generator encodes it, so a different nonce, family or
  // child yields a different message and fails the check below.
  const auto message = registration::encode_registration_message(
      accounts->family, accounts->child, node_id, args.nonce);
  if (!registration::verify_registration_signature(node_id, signature, message.bytes)) {
    return std::unexpected(ErrorValue::from_message("signature does not verify"));
  }
  return {};
}

}  // namespace veska::verify_registration_data
