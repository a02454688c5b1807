// SPDX-License-Identifier: Apache-2.0
// The command line of generate_registration_data: its option table and the
// Args record the run works from.
#pragma once

#include <cstdint>
#include <string>

#include "command_line/option_table.h"
#include "command_line/scanner.h"

namespace veska::generate_registration_data {

struct Args {
  std::string family;  // valid UTF-8, as typed, possibly empty
  std::string child;   // valid UTF-8, as typed, possibly empty
  std::uint64_t miner_id = 0;
  std::string keypair;  // non-empty path bytes, not necessarily UTF-8
  std::uint64_t nonce = 0;
  bool output_json = false;
};

// The option table, in help-text order.
const command_line::CommandSpec& command_spec();

// Args from the scanner's matches for command_spec().
Args args_from_matches(command_line::Matches matches);

// Parses the process arguments. Does not return on a help request (exit 0)
// or a usage error (exit 2).
Args parse_command_line(int argc, const char* const* argv);

}  // namespace veska::generate_registration_data
