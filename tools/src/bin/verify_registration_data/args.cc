// SPDX-License-Identifier: Apache-2.0
#include "bin/verify_registration_data/args.h"

#include <array>

#include "bin/common/options.h"
#include "command_line/parse.h"

namespace veska::verify_registration_data {
namespace {

using command_line::OptionSpec;
using command_line::ValueKind;

// Indexes into matches.values in the order of kOptions; reordering one without the other would
// give fields the wrong values.
enum Field : std::size_t { kFamily, kChild, kNonce, kNodeId, kNodeSig };

// The three shared options come first; node-id and node-sig are required free text whose hex form
// is checked only in verify_registration.
constexpr std::array<OptionSpec, 5> kOptions = {{
    bin::kFamilyOption,
    bin::kChildOption,
    bin::nonce_option("Node ID nonce the registration was signed with"),
    {.long_name = "node-id",
     .value_name = "NODE_ID",
     .required = true,
     .kind = ValueKind::Text,
     .help = "Node public key: 0x and 64 hexadecimal digits"},
    {.long_name = "node-sig",
     .value_name = "NODE_SIG",
     .required = true,
     .kind = ValueKind::Text,
     .help = "Registration signature: 0x and 128 hexadecimal digits"},
}};

constexpr command_line::CommandSpec kCommand = {
    .name = "verify_registration_data",
    .about = "Verify registration signatures for miners",
    .options = kOptions,
};

}  // namespace

const command_line::CommandSpec& command_spec() { return kCommand; }

// Takes the matches by value so the text values can be moved out; nonce is read as a number.
Args args_from_matches(command_line::Matches matches) {
  auto& v = matches.values;
  return Args{
      .family = std::move(v[kFamily].bytes),
      .child = std::move(v[kChild].bytes),
      .nonce = v[kNonce].number,
      .node_id = std::move(v[kNodeId].bytes),
      .node_sig = std::move(v[kNodeSig].bytes),
  };
}

// Returns only with parsed arguments; help and usage errors exit inside parse_or_exit.
Args parse_command_line(int argc, const char* const* argv) {
  return args_from_matches(command_line::parse_or_exit(kCommand, argc, argv));
}

}  // namespace veska::verify_registration_data
