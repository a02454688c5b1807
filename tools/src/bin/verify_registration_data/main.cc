// SPDX-License-Identifier: Apache-2.0
// verify_registration_data: checks a miner's registration values (node_id and
// node_sig) against the two account addresses and the nonce, offline.
#include <unistd.h>

#include "base/error_value.h"
#include "base/output.h"
#include "base/process.h"
#include "bin/verify_registration_data/args.h"
#include "bin/verify_registration_data/verify.h"

int main(int argc, char** argv) {
  namespace vrd = veska::verify_registration_data;
  veska::base::run_main([&] {
    const vrd::Args args = vrd::parse_command_line(argc, argv);
    const auto verified = vrd::verify_registration(args);
    if (!verified) {
      (void)veska::base::write_all(STDERR_FILENO,
                                   veska::base::render_error_report(verified.error()));
      return 1;
    }
    if (const int error = veska::base::write_stdout("valid\n"); error != 0) {
      veska::base::exit_fatal("failed printing to stdout: " +
                              veska::base::os_error_text(error));
    }
    return 0;
  });
}
