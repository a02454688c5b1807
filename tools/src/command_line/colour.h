// SPDX-License-Identifier: Apache-2.0
// Whether a usage text is coloured, and the plain form of a styled text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace veska::command_line {

// Looks up an environment variable; nullptr when unset.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The process environment.
EnvironmentLookup process_environment();

// Decides colour for a text about to go to a stream, by the first rule that
// applies: NO_COLOR non-empty: no; CLICOLOR_FORCE non-empty: yes; CLICOLOR
// "0": no; not a terminal: no; TERM set and not "dumb", or CLICOLOR set, or
// CI set (even empty): yes; otherwise no.
bool colour_enabled(const EnvironmentLookup& environment, bool is_terminal);

// `text` without ANSI escape sequences and without control characters other
// than tab, LF, FF and CR (DEL and the C1 controls U+0080..U+009F included).
std::string strip_styles(std::string_view text);

}  // namespace veska::command_line
