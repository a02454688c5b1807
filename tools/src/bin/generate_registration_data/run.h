// SPDX-License-Identifier: Apache-2.0
// The registration run: decode both accounts, check and read the key file,
// derive the node key, sign the registration message and write the result.
// The first failing stage ends the run; nothing of the result is written
// before every stage has succeeded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/error_value.h"
#include "bin/common/key_file.h"
#include "bin/common/key_program.h"
#include "bin/generate_registration_data/args.h"

namespace veska::generate_registration_data {

using base::ErrorValue;
using bin::FatalFailure;
using bin::KeyFileAccess;
using bin::LineWriter;
using bin::RunOutcome;
using bin::RunSucceeded;

// The values a successful run prints.
struct RegistrationOutput {
  std::uint64_t miner_id;
  std::string family;  // as typed
  std::string child;   // re-rendered with network prefix 42
  std::string node_id;
  std::string node_sig;
};

// The ten-line human-readable block, one entry per line, each ending in LF.
std::vector<std::string> human_block(const RegistrationOutput& output);

// The compact JSON object followed by LF.
std::string json_line(const RegistrationOutput& output);

// Runs the stages for `args`. Every value holding key material is released,
// and wiped, before this returns, on every path.
RunOutcome run_registration(const Args& args, KeyFileAccess& files,
                            const LineWriter& write_line);

}  // namespace veska::generate_registration_data
