// SPDX-License-Identifier: Apache-2.0
#include "command_line/colour.h"

#include <cstdlib>

namespace veska::command_line {
namespace {

bool non_empty(const char* value) { return value != nullptr && *value != '\0'; }

// Length of the escape sequence that starts with ESC at `text[pos]`.
std::size_t escape_length(std::string_view text, std::size_t pos) {
  std::size_t i = pos + 1;
  if (i >= text.size()) return 1;
  const auto introducer = static_cast<unsigned char>(text[i]);
  if (introducer == '[') {  // CSI: parameters, intermediates, one final byte
    ++i;
    while (i < text.size()) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c < 0x20 || c > 0x3F) break;
      ++i;
    }
    if (i < text.size() && text[i] >= 0x40 && text[i] <= 0x7E) ++i;
    return i - pos;
  }
  if (introducer == ']') {  // OSC, ended by BEL or ESC backslash
    for (++i; i < text.size() && text[i] != '\n'; ++i) {
      if (text[i] == '\a') return i + 1 - pos;
      if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '\\') {
        return i + 2 - pos;
      }
    }
    // Unterminated on this line: only the introducer goes, so an echoed word
    // cannot swallow the rest of the text.
    return 2;
  }
  if (introducer >= 0x40 && introducer <= 0x5F) return 2;
  return 1;
}

}  // namespace

EnvironmentLookup process_environment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

bool colour_enabled(const EnvironmentLookup& environment, bool is_terminal) {
  if (non_empty(environment("NO_COLOR"))) return false;
  if (non_empty(environment("CLICOLOR_FORCE"))) return true;
  const char* clicolor = environment("CLICOLOR");
  if (clicolor != nullptr && std::string_view(clicolor) == "0") return false;
  if (!is_terminal) return false;
  const char* term = environment("TERM");
  if (term != nullptr && std::string_view(term) != "dumb") return true;
  return clicolor != nullptr || environment("CI") != nullptr;
}

std::string strip_styles(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c == 0x1B) {
      pos += escape_length(text, pos);
      continue;
    }
    // C1 controls are two bytes in UTF-8: C2 80 to C2 9F.
    if (c == 0xC2 && pos + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[pos + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        pos += 2;
        continue;
      }
    }
    const bool kept_control = c == '\t' || c == '\n' || c == '\f' || c == '\r';
    if ((c < 0x20 && !kept_control) || c == 0x7F) {
      ++pos;
      continue;
    }
    out.push_back(static_cast<char>(c));
    ++pos;
  }
  return out;
}

}  // namespace veska::command_line
