// SPDX-License-Identifier: Apache-2.0
#include "bin/generate_node_key/args.h"

#include <array>

#include "bin/common/options.h"
#include "command_line/parse.h"

namespace veska::generate_node_key {
namespace {

using command_line::OptionSpec;
using command_line::ValueKind;

// Indices into Matches::values, in the same order as the rows of kOptions. A row added or moved
// there must be matched here.
enum Field : std::size_t { kKeypair, kShow, kOutputJson };

// Holds the required key path, the show flag, and the shared JSON flag from bin/common/options.
constexpr std::array<OptionSpec, 3> kOptions = {{
    {.long_name = "keypair",
     .value_name = "KEYPAIR",
     .required = true,
     .kind = ValueKind::Path,
     .help = "Path of the miner keypair file to create (32 random bytes, mode 600)"},
    {.long_name = "show",
     .kind = ValueKind::Flag,
     .help = "Read the existing keypair file instead, and show its node ID"},
    bin::kOutputJsonOption,
}};

constexpr command_line::CommandSpec kCommand = {
    .name = "generate_node_key",
    .about = "Generate a miner's node key file, or show the node ID of one",
    .options = kOptions,
};

}  // namespace

const command_line::CommandSpec& command_spec() { return kCommand; }

// The matches are taken by value, so the path bytes can be moved out; the flags are copied.
Args args_from_matches(command_line::Matches matches) {
  auto& v = matches.values;
  return Args{
      .keypair = std::move(v[kKeypair].bytes),
      .show = v[kShow].flag,
      .output_json = v[kOutputJson].flag,
  };
}

// Parses with the same kCommand that command_spec returns, then converts the matches into Args.
Args parse_command_line(int argc, const char* const* argv) {
  return args_from_matches(command_line::parse_or_exit(kCommand, argc, argv));
}

}  // namespace veska::generate_node_key
