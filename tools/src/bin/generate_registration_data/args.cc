// SPDX-License-Identifier: Apache-2.0
#include "bin/generate_registration_data/args.h"

#include <array>

#include "command_line/parse.h"

namespace veska::generate_registration_data {
namespace {

using command_line::OptionSpec;
using command_line::ValueKind;

enum Field : std::size_t { kFamily, kChild, kMinerId, kKeypair, kNonce, kOutputJson };

constexpr std::array<OptionSpec, 6> kOptions = {{
    {"family", "FAMILY", true, "", ValueKind::Text,
     "Family account SS58 address (parent that manages the miner)"},
    {"child", "CHILD", true, "", ValueKind::Text,
     "Child account SS58 address (receives rewards for this miner)"},
    {"miner-id", "MINER_ID", true, "", ValueKind::Unsigned,
     "Miner ID for display purposes (e.g., 1 for miner-1)"},
    {"keypair", "KEYPAIR", true, "", ValueKind::Path,
     "Path to miner keypair file (32-byte Ed25519 secret key)"},
    {"nonce", "NONCE", false, "0", ValueKind::Unsigned,
     "Node ID nonce for replay protection (usually 0 for first registration)"},
    {"output-json", "", false, "", ValueKind::Flag,
     "Output as JSON instead of human-readable format (for scripted consumption)"},
}};

constexpr command_line::CommandSpec kCommand = {
    .name = "tools",
    .about = "Generate registration signatures for miners",
    .options = kOptions,
};

}  // namespace

const command_line::CommandSpec& command_spec() { return kCommand; }

Args args_from_matches(command_line::Matches matches) {
  auto& v = matches.values;
  return Args{
      .family = std::move(v[kFamily].bytes),
      .child = std::move(v[kChild].bytes),
      .miner_id = v[kMinerId].number,
      .keypair = std::move(v[kKeypair].bytes),
      .nonce = v[kNonce].number,
      .output_json = v[kOutputJson].flag,
  };
}

Args parse_command_line(int argc, const char* const* argv) {
  return args_from_matches(command_line::parse_or_exit(kCommand, argc, argv));
}

}  // namespace veska::generate_registration_data
