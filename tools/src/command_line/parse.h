// SPDX-License-Identifier: Apache-2.0
// The front door of the scanner for a program's entry: scan the process
// arguments, or print help or a usage error and end the process.
#pragma once

#include "command_line/option_table.h"
#include "command_line/scanner.h"

namespace veska::command_line {

// Scans argv[1..argc). A help request writes the help text to standard
// output and exits with status 0; a usage error writes its text to standard
// error and exits with status 2. Each text is coloured or plain as
// colour_enabled decides for its stream; failed writes are ignored.
Matches parse_or_exit(const CommandSpec& command, int argc, const char* const* argv);

}  // namespace veska::command_line
