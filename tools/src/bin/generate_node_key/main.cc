// SPDX-License-Identifier: Apache-2.0
// generate_node_key: creates a miner's node key file safely, or shows the
// node ID of an existing one.
#include "base/output.h"
#include "base/process.h"
#include "bin/common/key_program.h"
#include "bin/generate_node_key/args.h"
#include "bin/generate_node_key/run.h"

int main(int argc, char** argv) {
  namespace gnk = veska::generate_node_key;
  veska::base::run_main([&] {
    veska::bin::start_key_program();
    const gnk::Args args = gnk::parse_command_line(argc, argv);
    veska::bin::SystemKeyFileAccess files;
    return veska::bin::finish(gnk::run_node_key(args, files, [](std::string_view line) {
      return veska::base::write_stdout(line);
    }));
  });
}
