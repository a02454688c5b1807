// SPDX-License-Identifier: Apache-2.0
// The description of a command that the scanner, the help text and the usage
// errors work from. A program hands over its options as data; nothing in this
// folder knows any particular program's options.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace veska::command_line {

enum class ValueKind {
  Text,      // any valid UTF-8, the empty text included
  Path,      // any non-empty byte string
  Unsigned,  // decimal, optional leading "+", at most 2^64 - 1
  Flag,      // takes no value; true when present
};

struct OptionSpec {
  std::string_view long_name;   // matched exactly after "--"
  std::string_view value_name;  // shown as <VALUE_NAME>; empty for flags
  bool required = false;
  std::string_view default_value;  // used when absent and shown in help; may be empty
  ValueKind kind = ValueKind::Text;
  std::string_view help;
};

// The help flag: one long name and one short character.
struct HelpFlagSpec {
  std::string_view long_name = "help";
  char short_name = 'h';
  std::string_view help = "Print help";
};

struct CommandSpec {
  std::string_view name;   // shown when the program's own name is unusable
  std::string_view about;  // first line of the help text
  std::span<const OptionSpec> options;
  HelpFlagSpec help_flag;

  // Index that stands for the help flag wherever an option index is used.
  std::size_t help_index() const { return options.size(); }
};

}  // namespace veska::command_line
