// SPDX-License-Identifier: Apache-2.0
// The run of generate_node_key: create a new key file, or read an existing
// one by the generator's rules, then write the key's node ID. The secret is
// never written anywhere but the new file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bin/common/key_file.h"
#include "bin/common/key_program.h"
#include "bin/generate_node_key/args.h"

namespace veska::generate_node_key {

// What a successful run prints.
struct KeyOutput {
  std::string node_id;              // "0x" and 64 lowercase hex digits
  std::optional<std::string> path;  // the file created, as displayed
};

// "created:   {path}" when a file was created, then "node_id:   {node id}",
// each line ending in LF.
std::vector<std::string> human_lines(const KeyOutput& output);

// {"node_id":"0x…"}, with "path" after it when a file was created, and LF.
std::string json_line(const KeyOutput& output);

// Creates the key file, or with `show` reads it, and writes the result.
// Reading goes through `files`; every copy of the key is wiped before this
// returns.
bin::RunOutcome run_node_key(const Args& args, bin::KeyFileAccess& files,
                             const bin::LineWriter& write_line);

}  // namespace veska::generate_node_key
