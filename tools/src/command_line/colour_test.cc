// SPDX-License-Identifier: Apache-2.0
#include "command_line/colour.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace veska::command_line {
namespace {

// The returned function owns the map, so the c_str pointers it hands out stay valid while the
// function lives; unset names give nullptr, as EnvironmentLookup requires.
EnvironmentLookup environment(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> const char* {
    const auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

// Covers the precedence of the rules. NO_COLOR and CLICOLOR_FORCE count only when non-empty, while
// CI counts when merely set, as "dumb terminal, CI set empty" shows.
TEST(ColourTest, FirstApplicableRuleDecides) {
  struct Case {
    std::map<std::string, std::string> vars;
    bool terminal;
    bool colour;
    const char* why;
  };
  const Case cases[] = {
      {{}, false, false, "not a terminal"},
      {{}, true, false, "terminal without TERM, CLICOLOR or CI"},
      {{{"TERM", "xterm"}}, true, true, "terminal with TERM"},
      {{{"TERM", "dumb"}}, true, false, "dumb terminal"},
      {{{"TERM", "dumb"}, {"CI", ""}}, true, true, "dumb terminal, CI set empty"},
      {{{"TERM", "dumb"}, {"CLICOLOR", "1"}}, true, true, "dumb terminal, CLICOLOR set"},
      {{{"TERM", "xterm"}, {"CLICOLOR", "0"}}, true, false, "CLICOLOR=0"},
      {{{"CLICOLOR_FORCE", "1"}}, false, true, "forced into a file"},
      {{{"CLICOLOR_FORCE", ""}}, false, false, "empty force does not count"},
      {{{"CLICOLOR_FORCE", "1"}, {"CLICOLOR", "0"}},
       false,
       true,
       "force beats CLICOLOR=0"},
      {{{"NO_COLOR", "1"}, {"CLICOLOR_FORCE", "1"}}, true, false, "NO_COLOR beats force"},
      {{{"NO_COLOR", ""}, {"TERM", "xterm"}},
       true,
       true,
       "empty NO_COLOR does not count"},
  };
  // Each case builds its own lookup from the case's map.
  for (const auto& c : cases) {
    EXPECT_EQ(colour_enabled(environment(c.vars), c.terminal), c.colour) << c.why;
  }
}

// U+009B is two UTF-8 bytes that are dropped by themselves, so its "31m" survives. An OSC with no
// terminator on its line loses only ESC and "]". ESC M is a two-byte escape (M lies in
// 0x40..0x5F), and a trailing lone ESC is dropped alone.
TEST(ColourTest, StripRemovesSequencesAndControls) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"\x1b[1m\x1b[31merror:\x1b[0m x", "error: x"},
      {"keep\ttab\nlf\fff\rcr", "keep\ttab\nlf\fff\rcr"},
      {"bel\x07 nul", "bel nul"},
      {"del\x7f!", "del!"},
      {"c1 \xC2\x9B"
       "31m",
       "c1 31m"},  // U+009B is removed, not its arguments
      {"\xC2\xA0nbsp kept", "\xC2\xA0nbsp kept"},
      {"osc \x1b]0;title\x07"
       "done",
       "osc done"},
      {"lone esc\x1b", "lone esc"},
      // An unterminated OSC in an echoed word must not swallow later lines.
      {"'\x1b]0;x' found\n\nFor more", "'0;x' found\n\nFor more"},
      {"\x1b"
       "Mx",
       "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(strip_styles(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace veska::command_line
