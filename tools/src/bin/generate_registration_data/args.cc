// SPDX-License-Identifier: Apache-2.0
#include "bin/generate_registration_data/args.h"

#include <array>

#include "bin/common/options.h"
#include "command_line/parse.h"

namespace veska::generate_registration_data {
namespace {

using command_line::OptionSpec;
using command_line::ValueKind;

// Positions in kOptions: args_from_matches reads matches.values by these indices, so the enum and
// the table must list options in the same order.
enum Field : std::size_t { kFamily, kChild, kMinerId, kKeypair, kNonce, kOutputJson };

// Family, child, nonce and output-json come from shared definitions; here only miner-id and
// keypair are written out, both required, and the help text in args_test shows nonce defaulting to
// 0.
constexpr std::array<OptionSpec, 6> kOptions = {{
    bin::kFamilyOption,
    bin::kChildOption,
    {.long_name = "miner-id",
     .value_name = "MINER_ID",
     .required = true,
     .kind = ValueKind::Unsigned,
     .help = "Miner ID for display purposes (e.g., 1 for miner-1)"},
    {.long_name = "keypair",
     .value_name = "KEYPAIR",
     .required = true,
     .kind = ValueKind::Path,
     .help = "Path to miner keypair file (32-byte Ed25519 secret key)"},
    bin::nonce_option(
        "Node ID nonce for replay protection (usually 0 for first registration)"),
    bin::kOutputJsonOption,
}};

// The name tools is what usage lines and error texts print as the program's name.
constexpr command_line::CommandSpec kCommand = {
    .name = "tools",
    .about = "Generate registration signatures for miners",
    .options = kOptions,
};

}  // namespace

const command_line::CommandSpec& command_spec() { return kCommand; }

// matches is taken by value so the byte strings can be moved out; numbers and flags arrive already
// converted by the scanner.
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
  // parse_or_exit does not come back on help or a usage error, so only a complete set of matches
  // reaches args_from_matches.
  return args_from_matches(command_line::parse_or_exit(kCommand, argc, argv));
}

}  // namespace veska::generate_registration_data
