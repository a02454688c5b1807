// SPDX-License-Identifier: Apache-2.0
#include "bin/generate_registration_data/run.h"

#include <array>

#include "base/error_switches.h"
#include "bin/common/accounts.h"
#include "bin/common/node_key_file.h"
#include "diagnostics/log.h"
#include "registration/address.h"
#include "registration/hex.h"
#include "registration/node_key.h"
#include "registration/registration_message.h"

namespace veska::generate_registration_data {
namespace {

// Field names for the warning event below; the event declares this single field.
constexpr std::array<std::string_view, 1> kWarningFields = {"message"};
// Event site handed to load_node_keypair for the warning it may log about the key file; __LINE__
// records the line of this definition, not the line where the warning is raised.
const diagnostics::EventSite kInsecureKeySite = {
    .level = diagnostics::LogLevel::Warn,
    .target = "generate_registration_data",
    .file = "tools/src/bin/generate_registration_data/run.cc",
    .line = __LINE__,
    .fields = kWarningFields,
};

}  // namespace

// Each separator is 52 copies of U+2501, three bytes each in UTF-8, so 156 bytes before the LF;
// the tests check exactly that length and the ten entries in this order.
std::vector<std::string> human_block(const RegistrationOutput& output) {
  std::string separator;
  for (int i = 0; i < 52; ++i) separator += "\u2501";
  separator += '\n';
  return {
      separator,
      "MINER-" + std::to_string(output.miner_id) + "\n",
      separator,
      "family:    " + output.family + "\n",
      "child:     " + output.child + "\n",
      "\n",
      "node_id:   " + output.node_id + "\n",
      "node_sig:  " + output.node_sig + "\n",
      "\n",
      "WARNING: These values are for one-time registration. Do not share publicly.\n",
  };
}

// Built by plain concatenation in a fixed field order; miner_id is printed as unsigned decimal, so
// UINT64_MAX appears as 18446744073709551615 with no quoting.
std::string json_line(const RegistrationOutput& output) {
  // Nothing needs escaping: addresses are Base58 characters and the hex
  // values are "0x" and digits.
  std::string line = "{\"miner_id\":";
  line += std::to_string(output.miner_id);
  line += ",\"family\":\"";
  line += output.family;
  line += "\",\"child\":\"";
  line += output.child;
  line += "\",\"node_id\":\"";
  line += output.node_id;
  line += "\",\"node_sig\":\"";
  line += output.node_sig;
  line += "\"}\n";
  return line;
}

// Accounts are decoded before the key file is touched, so a bad family or child returns with no
// status or read call; output is assembled only after signing.
RunOutcome run_registration(const Args& args, KeyFileAccess& files,
                            const LineWriter& write_line) {
  const auto accounts = bin::decode_accounts(args.family, args.child);
  if (!accounts) return accounts.error();

  // Key-file errors, including a wrong size, come back as the error value and end the run here.
  const auto keypair = bin::load_node_keypair(args.keypair, files, kInsecureKeySite,
                                              base::error_switches().error_locations);
  if (!keypair) return keypair.error();

  // miner_id is not part of the signed message, so two runs differing only in miner_id give the
  // same node_id and node_sig.
  const auto message = registration::encode_registration_message(
      accounts->family, accounts->child, keypair->node_id(), args.nonce);
  const auto signature = registration::sign_registration_message(*keypair, message.bytes);

  // family is echoed from the arguments, while child is rebuilt from the decoded account, so a
  // child typed in another address form prints differently from what was given.
  const RegistrationOutput output = {
      .miner_id = args.miner_id,
      .family = args.family,
      .child = registration::format_account_address(accounts->child),
      .node_id = registration::to_prefixed_hex(keypair->node_id().bytes),
      .node_sig = registration::to_prefixed_hex(signature.bytes),
  };
  // JSON mode yields one line; otherwise the ten-line block.
  const std::vector<std::string> lines = args.output_json
                                             ? std::vector<std::string>{json_line(output)}
                                             : human_block(output);
  // A failed write makes the outcome fatal; lines already written stay written.
  return bin::write_lines(lines, write_line);
}

}  // namespace veska::generate_registration_data
