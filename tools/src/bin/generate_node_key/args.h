// SPDX-License-Identifier: Apache-2.0
// The command line of generate_node_key: its option table and the values the
// run works from.
#pragma once

#include <string>

#include "command_line/option_table.h"
#include "command_line/scanner.h"

namespace veska::generate_node_key {

struct Args {
  std::string keypair;  // non-empty path bytes, not necessarily UTF-8
  bool show = false;    // read an existing key file instead of creating one
  bool output_json = false;
};

// The option table, in help-text order.
const command_line::CommandSpec& command_spec();

// Args from the scanner's matches for command_spec().
Args args_from_matches(command_line::Matches matches);

// Parses the process arguments. Does not return on a help request (exit 0)
// or a usage error (exit 2).
Args parse_command_line(int argc, const char* const* argv);

}  // namespace veska::generate_node_key
