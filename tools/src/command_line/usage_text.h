// SPDX-License-Identifier: Apache-2.0
// The texts a command prints about its own usage: the help text, the usage
// lines and the usage errors. They are composed with ANSI styles; a writer
// that must not colour strips them (colour.h).
#pragma once

#include <string>
#include <string_view>

#include "command_line/option_table.h"
#include "command_line/scanner.h"

namespace veska::command_line {

// The name shown in usage lines: the last component of `argv0` read as a
// path, ignoring repeated separators and "." components. Falls back to
// `fallback` when no component remains, when it is "..", or when it is not
// valid UTF-8.
std::string program_name(std::string_view argv0, std::string_view fallback);

// The help text, each line ended by LF.
std::string help_text(const CommandSpec& command, std::string_view program);

// The whole text of a usage error, from "error:" to the final LF.
std::string error_text(const CommandSpec& command, std::string_view program,
                       const UsageError& error);

}  // namespace veska::command_line
