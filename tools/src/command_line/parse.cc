// SPDX-License-Identifier: Apache-2.0
#include "command_line/parse.h"

#include <unistd.h>

#include <string_view>
#include <vector>

#include "base/output.h"
#include "base/process.h"
#include "command_line/colour.h"
#include "command_line/usage_text.h"

namespace veska::command_line {
namespace {

// Colour is decided for this descriptor alone, from the process environment and whether it is a
// terminal; otherwise every style sequence is stripped before the write. The process ends with
// `status` whether or not the write succeeded.
[[noreturn]] void write_and_exit(int fd, const std::string& styled, int status) {
  const bool colour = colour_enabled(process_environment(), isatty(fd) == 1);
  (void)base::write_all(fd, colour ? styled : strip_styles(styled));
  base::end_process(status);
}

}  // namespace

Matches parse_or_exit(const CommandSpec& command, int argc, const char* const* argv) {
  std::vector<std::string_view> words;
  // An argc of 0 or 1 reserves nothing, which also keeps argc - 1 from going negative before the
  // cast.
  words.reserve(argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);

  ScanResult result = scan_arguments(command, words);
  // A successful scan returns before argv[0] is looked at.
  if (auto* matches = std::get_if<Matches>(&result)) return std::move(*matches);

  // With argc 0 the empty view leaves program_name to fall back to the command's own name.
  const std::string program = program_name(
      argc > 0 ? std::string_view(argv[0]) : std::string_view(), command.name);
  if (std::holds_alternative<HelpRequest>(result)) {
    write_and_exit(STDOUT_FILENO, help_text(command, program), 0);
  }
  // Only a UsageError can remain at this point; it goes to standard error with status 2.
  write_and_exit(STDERR_FILENO,
                 error_text(command, program, std::get<UsageError>(result)), 2);
}

}  // namespace veska::command_line
