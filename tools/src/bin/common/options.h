// SPDX-License-Identifier: Apache-2.0
// The option rows that mean the same in more than one program, so that the
// programs agree on their names, values and help texts.
#pragma once

#include <string_view>

#include "command_line/option_table.h"

namespace veska::bin {

inline constexpr command_line::OptionSpec kFamilyOption = {
    .long_name = "family",
    .value_name = "FAMILY",
    .required = true,
    .kind = command_line::ValueKind::Text,
    .help = "Family account SS58 address (parent that manages the miner)",
};

inline constexpr command_line::OptionSpec kChildOption = {
    .long_name = "child",
    .value_name = "CHILD",
    .required = true,
    .kind = command_line::ValueKind::Text,
    .help = "Child account SS58 address (receives rewards for this miner)",
};

// The nonce row; each program says in `help` what the nonce is to it.
constexpr command_line::OptionSpec nonce_option(std::string_view help) {
  return {
      .long_name = "nonce",
      .value_name = "NONCE",
      .default_value = "0",
      .kind = command_line::ValueKind::Unsigned,
      .help = help,
  };
}

inline constexpr command_line::OptionSpec kOutputJsonOption = {
    .long_name = "output-json",
    .kind = command_line::ValueKind::Flag,
    .help = "Output as JSON instead of human-readable format (for scripted consumption)",
};

}  // namespace veska::bin
