// SPDX-License-Identifier: Apache-2.0
// The tool's command line: argv is the input split at NUL bytes. Every scan
// ends in Args, help or a usage error, and the texts are well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bin/generate_registration_data/args.h"
#include "command_line/colour.h"
#include "command_line/usage_text.h"

using namespace veska;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    words.push_back(input.substr(start, end - start));
    start = end + 1;
  }

  const auto& command = generate_registration_data::command_spec();
  auto result = command_line::scan_arguments(command, words);
  if (auto* matches = std::get_if<command_line::Matches>(&result)) {
    // Status 0: every required option was given, the path is not empty.
    for (std::size_t i = 0; i < command.options.size(); ++i) {
      if (command.options[i].required && !matches->values[i].given) std::abort();
    }
    const auto args = generate_registration_data::args_from_matches(std::move(*matches));
    if (args.keypair.empty()) std::abort();
  } else if (std::holds_alternative<command_line::HelpRequest>(result)) {
    // Status 0 with the help text.
    const std::string help = command_line::help_text(command, "tools");
    if (command_line::strip_styles(help).rfind("Generate registration", 0) != 0)
      std::abort();
  } else {
    // Status 2 with an error text.
    const auto& error = std::get<command_line::UsageError>(result);
    const std::string text =
        command_line::strip_styles(command_line::error_text(command, "tools", error));
    if (text.rfind("error: ", 0) != 0) std::abort();
    if (!text.ends_with("For more information, try '--help'.\n")) std::abort();
  }
  return 0;
}
