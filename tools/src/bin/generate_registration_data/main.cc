// SPDX-License-Identifier: Apache-2.0
// generate_registration_data: prepares a miner's one-time on-chain
// registration (node_id and node_sig) from two account addresses and the
// node's secret key file.
#include "base/output.h"
#include "base/process.h"
#include "bin/common/key_program.h"
#include "bin/generate_registration_data/args.h"
#include "bin/generate_registration_data/run.h"

int main(int argc, char** argv) {
  namespace grd = veska::generate_registration_data;
  veska::base::run_main([&] {
    veska::bin::start_key_program();
    const grd::Args args = grd::parse_command_line(argc, argv);
    veska::bin::SystemKeyFileAccess files;
    return veska::bin::finish(grd::run_registration(
        args, files,
        [](std::string_view line) { return veska::base::write_stdout(line); }));
  });
}
