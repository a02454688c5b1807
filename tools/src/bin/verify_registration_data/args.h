// SPDX-License-Identifier: Apache-2.0
// The command line of verify_registration_data: its option table and the
// values the check works from.
#pragma once

#include <cstdint>
#include <string>

#include "command_line/option_table.h"
#include "command_line/scanner.h"

namespace veska::verify_registration_data {

struct Args {
  std::string family;  // SS58, as typed
  std::string child;   // SS58, as typed
  std::uint64_t nonce = 0;
  std::string node_id;   // "0x" and 64 hexadecimal digits
  std::string node_sig;  // "0x" and 128 hexadecimal digits
};

const command_line::CommandSpec& command_spec();

Args args_from_matches(command_line::Matches matches);

// Parses the process arguments. Does not return on a help request (exit 0)
// or a usage error (exit 2).
Args parse_command_line(int argc, const char* const* argv);

}  // namespace veska::verify_registration_data
