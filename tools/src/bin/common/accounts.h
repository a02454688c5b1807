// SPDX-License-Identifier: Apache-2.0
// What generate_registration_data and verify_registration_data must agree
// on: the option rows of the two accounts and the nonce, and how the two
// addresses are decoded, with the texts of their errors.
#pragma once

#include <expected>
#include <string_view>

#include "base/error_value.h"
#include "command_line/option_table.h"
#include "registration/address.h"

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

struct Accounts {
  registration::AccountId family;
  registration::AccountId child;
};

// Decodes the family address, then the child address. The first failure is
// "invalid family SS58: {error}" or "invalid child SS58: {error}", the error
// by its bare name.
std::expected<Accounts, base::ErrorValue> decode_accounts(std::string_view family,
                                                          std::string_view child);

}  // namespace veska::bin
