// SPDX-License-Identifier: Apache-2.0
// Scanning an argument list against a CommandSpec: word classes, values
// waiting for their option, conversions, defaults and the required check.
// The first usage error or help request ends the scan.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "command_line/option_table.h"

namespace veska::command_line {

// The converted value of one option.
struct OptionValue {
  bool given = false;  // named on the command line (defaults do not count)
  std::string bytes;   // Text and Path values
  std::uint64_t number = 0;
  bool flag = false;
};

// One entry per option of the CommandSpec, in table order; defaults filled.
struct Matches {
  std::vector<OptionValue> values;
};

struct HelpRequest {};

enum class UsageErrorKind {
  MissingOptions,      // required options never given
  UnexpectedArgument,  // unknown option, stray word, or word after "--"
  UsedTwice,
  ValueMissing,
  InvalidNumber,
  ValueOnFlag,
  InvalidUtf8,
};

enum class UsageLineForm { None, Full, Context };

struct UsageError {
  UsageErrorKind kind;
  std::size_t option = 0;  // the option concerned; help_index() for the help flag
  std::string word;        // echoed text, already lossy UTF-8
  std::string reason;      // for InvalidNumber
  std::optional<std::size_t> suggestion;
  std::vector<std::size_t> missing;  // for MissingOptions, in table order
  UsageLineForm usage = UsageLineForm::None;
  std::vector<std::size_t> in_play;  // options for a context usage line, in order
};

using ScanResult = std::variant<Matches, HelpRequest, UsageError>;

// Scans `words` (the arguments after the program's own name).
ScanResult scan_arguments(const CommandSpec& command,
                          std::span<const std::string_view> words);

}  // namespace veska::command_line
