// SPDX-License-Identifier: Apache-2.0
#include "command_line/usage_text.h"

#include <algorithm>

#include "base/utf8.h"

namespace veska::command_line {
namespace {

// ANSI SGR sequences. Each styled piece ends with a full reset, so one style never leaks into the
// text after it.
constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kBoldUnderlined = "\x1b[1m\x1b[4m";
constexpr std::string_view kBoldRed = "\x1b[1m\x1b[31m";
constexpr std::string_view kGreen = "\x1b[32m";
constexpr std::string_view kYellow = "\x1b[33m";

// Style, text, then reset, built in one allocation.
std::string styled(std::string_view style, std::string_view text) {
  std::string out;
  out.reserve(style.size() + text.size() + kReset.size());
  out += style;
  out += text;
  out += kReset;
  return out;
}

// "--name".
std::string long_flag(const CommandSpec& command, std::size_t option) {
  // help_index() stands for the help flag; any other index must be a table index.
  const std::string_view name = option == command.help_index()
                                    ? command.help_flag.long_name
                                    : command.options[option].long_name;
  return "--" + std::string(name);
}

// "--name", followed for value options by " <VALUE_NAME>".
std::string display_form(const CommandSpec& command, std::size_t option) {
  std::string out = long_flag(command, option);
  // The help flag takes no value, so it is shown bare.
  if (option == command.help_index()) return out;
  const OptionSpec& option_spec = command.options[option];
  if (option_spec.kind != ValueKind::Flag) {
    out += " <";
    out += option_spec.value_name;
    out += '>';
  }
  return out;
}

// A display form with the option name bold and the value name plain.
std::string styled_display_form(const CommandSpec& command, std::size_t option) {
  const std::string name = long_flag(command, option);
  // display_form begins with the same "--name" text, so cutting off its length leaves "
  // <VALUE_NAME>" or nothing, which stays unstyled.
  return styled(kBold, name) + display_form(command, option).substr(name.size());
}

std::string usage_prefix(std::string_view program) {
  std::string out = styled(kBoldUnderlined, "Usage:");
  out += ' ';
  out += styled(kBold, program);
  return out;
}

// "[OPTIONS]" first, then each required option in table order with its value name.
std::string full_usage_line(const CommandSpec& command, std::string_view program) {
  std::string out = usage_prefix(program) + " [OPTIONS]";
  for (std::size_t i = 0; i < command.options.size(); ++i) {
    if (command.options[i].required) {
      out += ' ';
      out += styled_display_form(command, i);
    }
  }
  return out;
}

std::string context_usage_line(const CommandSpec& command, std::string_view program,
                               const std::vector<std::size_t>& in_play) {
  std::string out = usage_prefix(program);
  // The bound check lets the help index, one past the table, count as not required.
  auto required = [&](std::size_t i) {
    return i < command.options.size() && command.options[i].required;
  };
  // Required options come first in table order, then the in-play options that are not required, in
  // their listed order. With option 0 required and in_play {2, 1} in the test table, this gives
  // "--name <NAME> --loud --count <COUNT>".
  for (std::size_t i = 0; i < command.options.size(); ++i) {
    if (required(i)) {
      out += ' ';
      out += styled_display_form(command, i);
    }
  }
  for (const std::size_t i : in_play) {
    if (!required(i)) {
      out += ' ';
      out += styled_display_form(command, i);
    }
  }
  return out;
}

// Appends each piece in turn; avoids chains of operator+ on temporaries.
template <typename... Pieces>
void append(std::string& out, const Pieces&... pieces) {
  (out.append(pieces), ...);
}

std::string message_of(const CommandSpec& command, const UsageError& error) {
  // Computed for every kind; the kinds that do not concern one option ignore it.
  const std::string form = display_form(command, error.option);
  std::string out;
  switch (error.kind) {
    case UsageErrorKind::MissingOptions:
      out = "the following required arguments were not provided:";
      for (const std::size_t i : error.missing) {
        // Each missing option goes on its own indented line, in the order of error.missing.
        append(out, "\n  ", styled(kGreen, display_form(command, i)));
      }
      break;
    case UsageErrorKind::UnexpectedArgument:
      append(out, "unexpected argument '", styled(kYellow, error.word), "' found");
      break;
    case UsageErrorKind::UsedTwice:
      append(out, "the argument '", styled(kYellow, form),
             "' cannot be used multiple times");
      break;
    case UsageErrorKind::ValueMissing:
      append(out, "a value is required for '", styled(kBold, form),
             "' but none was supplied");
      break;
    case UsageErrorKind::InvalidNumber:
      append(out, "invalid value '", styled(kYellow, error.word), "' for '",
             styled(kBold, form), "': ", error.reason);
      break;
    case UsageErrorKind::ValueOnFlag:
      append(out, "unexpected value '", styled(kYellow, error.word), "' for '",
             styled(kBold, form), "' found; no more were expected");
      break;
    case UsageErrorKind::InvalidUtf8:
      // This message names no option or word.
      out = "invalid UTF-8 was detected in one or more arguments";
      break;
  }
  return out;
}

}  // namespace

// Splits argv0 at every '/' and keeps the last component that is neither empty nor ".". For
// "dir//gen//." the components are "dir", "", "gen", "", "." and the result is "gen".
std::string program_name(std::string_view argv0, std::string_view fallback) {
  std::string_view last;
  std::size_t pos = 0;
  // The bound includes size() so the component after the last '/' is visited; pos then becomes
  // size() + 1 and the loop ends.
  while (pos <= argv0.size()) {
    std::size_t end = argv0.find('/', pos);
    if (end == std::string_view::npos) end = argv0.size();
    const std::string_view component = argv0.substr(pos, end - pos);
    if (!component.empty() && component != ".") last = component;
    pos = end + 1;
  }
  // ".." is rejected only when it is the last usable component; "dir/../gen" gives "gen".
  if (last.empty() || last == ".." || !base::is_valid_utf8(last)) {
    return std::string(fallback);
  }
  return std::string(last);
}

std::string help_text(const CommandSpec& command, std::string_view program) {
  // The help flag's form counts toward the widest form even though its row is listed last.
  std::size_t longest = display_form(command, command.help_index()).size();
  for (std::size_t i = 0; i < command.options.size(); ++i) {
    longest = std::max(longest, display_form(command, i).size());
  }
  const std::size_t width = longest + 4;

  std::string out;
  out += command.about;
  out += "\n\n";
  out += full_usage_line(command, program);
  out += "\n\n";
  out += styled(kBoldUnderlined, "Options:");
  out += '\n';
  // The loop runs one past the table so the help flag's row comes last.
  for (std::size_t i = 0; i <= command.options.size(); ++i) {
    const bool is_help = i == command.help_index();
    out += "  ";
    if (is_help) {
      // "-h, " is four characters, matching the four spaces that indent table options.
      out += styled(kBold, std::string("-") + command.help_flag.short_name);
      out += ", ";
    } else {
      out += "    ";
    }
    out += styled_display_form(command, i);
    // Each row holds 2 + 4 + form length before the padding, so the help text starts at column
    // longest + 8 on every row and the padding is at least two spaces. Example: longest 15 gives
    // width 19; the 6-character "--loud" gets 19 + 2 - 10 = 11 spaces and its text starts at
    // column 23.
    out.append(width + 2 - (4 + display_form(command, i).size()), ' ');
    if (is_help) {
      out += command.help_flag.help;
    } else {
      const OptionSpec& option_spec = command.options[i];
      out += option_spec.help;
      // The default is shown as written in the table.
      if (!option_spec.default_value.empty()) {
        out += " [default: ";
        out += option_spec.default_value;
        out += ']';
      }
    }
    out += '\n';
  }
  return out;
}

std::string error_text(const CommandSpec& command, std::string_view program,
                       const UsageError& error) {
  std::string out;
  // The parts follow in order: the error line, an optional tip, the usage line its form asks for,
  // and a closing pointer to the help flag's long name.
  append(out, styled(kBoldRed, "error:"), " ", message_of(command, error));
  if (error.suggestion) {
    // The tip names only the suggested option's long name, without a value name.
    append(out, "\n\n  ", styled(kGreen, "tip:"), " a similar argument exists: '",
           styled(kGreen, long_flag(command, *error.suggestion)), "'");
  }
  switch (error.usage) {
    case UsageLineForm::None:
      break;
    case UsageLineForm::Full:
      append(out, "\n\n", full_usage_line(command, program));
      break;
    case UsageLineForm::Context:
      append(out, "\n\n", context_usage_line(command, program, error.in_play));
      break;
  }
  append(out, "\n\nFor more information, try '",
         styled(kBold, long_flag(command, command.help_index())), "'.\n");
  return out;
}

}  // namespace veska::command_line
