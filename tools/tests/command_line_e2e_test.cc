// SPDX-License-Identifier: Apache-2.0
// The command line as the process writes it: program name, streams, exit
// statuses and the colour rules on real terminals.
#include <gtest/gtest.h>

#include "e2e.h"

namespace veska::testing {
namespace {

// Expected error text for missing required arguments. missing_for puts the displayed program name
// where "{}" appears.
const std::string kMissing =
    "error: the following required arguments were not provided:\n"
    "  --family <FAMILY>\n"
    "  --child <CHILD>\n"
    "  --miner-id <MINER_ID>\n"
    "  --keypair <KEYPAIR>\n"
    "\n"
    "Usage: {} --family <FAMILY> --child <CHILD> --miner-id <MINER_ID> --keypair "
    "<KEYPAIR>\n"
    "\n"
    "For more information, try '--help'.\n";

// Only the first "{}" is replaced, and the text holds exactly one.
std::string missing_for(const std::string& program) {
  std::string text = kMissing;
  text.replace(text.find("{}"), 2, program);
  return text;
}

// The displayed name is the last part of argv[0] and ignores a trailing slash, so "dir/gen/" shows
// "gen". An empty argv[0], or one ending in "..", shows "tools".
TEST(CommandLineE2eTest, ProgramNameInUsageLines) {
  // Skipped under a wrapper, because then the argv[0] given here never reaches the program.
  if (wrapped()) GTEST_SKIP() << "a wrapper replaces argv[0]";
  const struct {
    std::string argv0;
    std::string shown;
  } cases[] = {
      {"tools", "tools"},
      {"/usr/local/bin/generate_registration_data", "generate_registration_data"},
      {"dir/gen/", "gen"},
      {"", "tools"},
      {"bin/..", "tools"},
  };
  for (const auto& c : cases) {
    const auto got = run_tool({c.argv0});
    // Missing required arguments end with status 2, and all output goes to standard error.
    EXPECT_EQ(got.status, 2) << c.argv0;
    EXPECT_EQ(got.out, "") << c.argv0;
    EXPECT_EQ(got.err, missing_for(c.shown)) << c.argv0;
  }
}

TEST(CommandLineE2eTest, HelpGoesToStandardOutput) {
  // -h takes effect even though the required options are missing and an extra --nonce is given:
  // help prints and the exit status is 0.
  const auto got = run_tool({"tools", "--nonce", "1", "-h"});
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.err, "");
  // These 46 characters run from the about line through the blank line to the "U" of "Usage",
  // which fixes exactly how the help text starts.
  EXPECT_EQ(got.out.substr(0, 46), "Generate registration signatures for miners\n\nU");
  EXPECT_NE(got.out.find("\n  -h, --help                 Print help\n"),
            std::string::npos);
}

// Each case sets only the listed environment variables and whether standard error is a pipe or a
// terminal. Standard output stays a pipe, so only the decision for standard error is tested.
TEST(CommandLineE2eTest, ColourRules) {
  const std::string styled_head = "\x1b[1m\x1b[31merror:\x1b[0m ";
  const std::string plain_head = "error: ";
  struct Case {
    const char* why;
    std::vector<std::string> env;
    Stream err;
    bool colour;
  };
  // The cases show the rules: NO_COLOR turns colour off even with CLICOLOR_FORCE, and
  // CLICOLOR_FORCE turns it on in a pipe. On a terminal, TERM must be set and not "dumb" unless CI
  // is set, even to an empty value. CLICOLOR=0 turns colour off.
  const Case cases[] = {
      {"pipe", {"TERM=xterm"}, Stream::Pipe, false},
      {"forced into a pipe", {"CLICOLOR_FORCE=1"}, Stream::Pipe, true},
      {"NO_COLOR beats force", {"NO_COLOR=1", "CLICOLOR_FORCE=1"}, Stream::Pipe, false},
      {"terminal with TERM", {"TERM=xterm"}, Stream::Terminal, true},
      {"terminal without TERM", {}, Stream::Terminal, false},
      {"dumb terminal", {"TERM=dumb"}, Stream::Terminal, false},
      {"dumb terminal with CI empty", {"TERM=dumb", "CI="}, Stream::Terminal, true},
      {"CLICOLOR=0 on a terminal", {"TERM=xterm", "CLICOLOR=0"}, Stream::Terminal, false},
  };
  for (const auto& c : cases) {
    const auto got = run_tool({"generate_registration_data"}, c.env, Stream::Pipe, c.err);
    EXPECT_EQ(got.status, 2) << c.why;
    const std::string& head = c.colour ? styled_head : plain_head;
    EXPECT_EQ(got.err.substr(0, head.size()), head) << c.why;
    // Plain output must match the full expected text, while coloured output is checked only up to
    // its styled head.
    if (!c.colour) {
      EXPECT_EQ(got.err, missing_for("generate_registration_data")) << c.why;
    }
  }

  // The help text is decided on standard output.
  const auto help = run_tool({"tools", "--help"}, {"TERM=xterm"}, Stream::Terminal);
  EXPECT_EQ(help.status, 0);
  // Styling for help is decided by standard output being a terminal, while standard error is left
  // a pipe.
  EXPECT_NE(help.out.find("\x1b[1m\x1b[4mOptions:\x1b[0m\n"), std::string::npos);
}

TEST(CommandLineE2eTest, EchoedControlCharactersAreRemovedFromPlainText) {
  // The whole escape sequence ESC [2J and the bell are dropped from the echoed argument, so only
  // 'xy' is shown.
  const auto got = run_tool({"tools", "x\x1b[2Jy\x07"});
  EXPECT_EQ(got.status, 2);
  EXPECT_EQ(got.err.substr(0, 35), "error: unexpected argument 'xy' fou");
}

}  // namespace
}  // namespace veska::testing
