// SPDX-License-Identifier: Apache-2.0
// generate_registration_data: prepares a miner's one-time on-chain
// registration (node_id and node_sig) from two account addresses and the
// node's secret key file.
#include <unistd.h>

#include <new>
#include <string>

#include "base/output.h"
#include "base/process.h"
#include "bin/common/process_hardening.h"
#include "bin/generate_registration_data/args.h"
#include "bin/generate_registration_data/run.h"
#include "diagnostics/log.h"

namespace {

namespace grd = veska::generate_registration_data;

int generate(int argc, char** argv) {
  veska::bin::forbid_core_dumps();
  if (const auto installed = veska::diagnostics::install_diagnostic_log(); !installed) {
    veska::base::exit_fatal("Unable to install global subscriber: " +
                            installed.error().debug);
  }

  const grd::Args args = grd::parse_command_line(argc, argv);
  veska::bin::SystemKeyFileAccess files;
  const grd::RunOutcome outcome = grd::run_registration(
      args, files, [](std::string_view line) { return veska::base::write_stdout(line); });

  if (const auto* error = std::get_if<grd::ErrorValue>(&outcome)) {
    (void)veska::base::write_all(STDERR_FILENO, veska::base::render_error_report(*error));
    return 1;
  }
  if (const auto* failure = std::get_if<grd::FatalFailure>(&outcome))
    veska::base::exit_fatal(failure->message);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  veska::base::prepare_process();
  try {
    return generate(argc, argv);
  } catch (const std::bad_alloc&) {
    veska::base::exit_fatal(veska::base::kOutOfMemory);
  }
}
