// SPDX-License-Identifier: Apache-2.0
// The diagnostic log as the program writes it: the permission warning line,
// its place before the result, styling, filter notices and write failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "e2e.h"

namespace veska::testing {
namespace {

// Matches a UTC timestamp with six fractional digits and a trailing Z, which is 27 characters
// long, the width that first_line_without_time cuts out.
const std::regex kTimestamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}Z)");

// The path appears twice, once in the message and once in the chmod hint.
std::string warning_message(const std::string& path, const std::string& mode) {
  return "Keypair file " + path + " has insecure permissions (mode " + mode +
         "). Consider: chmod 600 " + path;
}

// The first line of `out` with its timestamp checked and replaced by "<T>".
std::string first_line_without_time(const std::string& out, bool styled) {
  // If there is no newline, find returns npos and npos + 1 wraps to 0, so the line is empty and
  // the regex check fails.
  std::string line = out.substr(0, out.find('\n') + 1);
  // When styled, the timestamp follows the 4-byte dim escape, so the search and the cut both start
  // after it.
  const std::size_t start = styled ? 4 : 0;  // after ESC "[2m"
  EXPECT_TRUE(std::regex_search(line.substr(start), kTimestamp)) << line;
  // Cuts exactly the 27 timestamp characters, so a timestamp of any other width would shift the
  // rest of the line and fail the comparison.
  return line.substr(0, start) + "<T>" + line.substr(start + 27);
}

// With mode 0644 the warning goes to standard output as the first line, ahead of the result block,
// and nothing goes to standard error.
TEST(DiagnosticsE2eTest, WarningLineComesBeforeTheBlock) {
  ScratchDir dir;
  const std::string key = dir.key("node.key", 0644);
  // NO_COLOR=1 keeps the line plain so that it can be compared byte for byte.
  const auto got = run_tool(registration_args(key), {"VESKA_LOG=warn", "NO_COLOR=1"});
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(
      first_line_without_time(got.out, false),
      "<T>  WARN generate_registration_data: " + warning_message(key, "644") + "\n");
  EXPECT_EQ(got.out.substr(got.out.find('\n') + 1), expected_block());
}

// Styling is on by default even into a pipe, and an empty NO_COLOR does not turn it off. The JSON
// result follows on exactly one line.
TEST(DiagnosticsE2eTest, StyledByDefaultEvenIntoAPipeAndBeforeJson) {
  ScratchDir dir;
  const std::string key = dir.key("node.key", 0640);
  const auto got = run_tool(registration_args(key, {"--output-json"}),
                            {"VESKA_LOG=info", "NO_COLOR="});
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(first_line_without_time(got.out, true),
            "\x1b[2m<T>\x1b[0m \x1b[33m WARN\x1b[0m "
            "\x1b[2mgenerate_registration_data\x1b[0m\x1b[2m:\x1b[0m " +
                warning_message(key, "640") + "\n");
  const std::string second = got.out.substr(got.out.find('\n') + 1);
  // The JSON starts with miner_id 1, taken from the --miner-id argument that registration_args
  // passes.
  EXPECT_EQ(second.substr(0, 13), "{\"miner_id\":1");
  EXPECT_EQ(second.back(), '\n');
  EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 1);
}

// Setuid or sticky bits on 0600 or 0400 give no warning, but any group or other bit does. The mode
// is shown in octal without leading zeros and without the high bits, so 0004 shows "4" and 04644
// shows "644".
TEST(DiagnosticsE2eTest, PermissionBitsDecideTheWarning) {
  ScratchDir dir;
  const struct {
    mode_t mode;
    const char* shown;  // nullptr: no warning
  } cases[] = {
      {0600, nullptr}, {0400, nullptr}, {04600, nullptr}, {01600, nullptr},
      {0640, "640"},   {0004, "4"},     {0044, "44"},     {04644, "644"},
  };
  for (const auto& c : cases) {
    // std::to_string gives each mode's decimal value, so every case writes its own file.
    const std::string key = dir.key("k" + std::to_string(c.mode), c.mode);
    const auto got = run_tool(registration_args(key), {"VESKA_LOG=warn", "NO_COLOR=1"});
    EXPECT_EQ(got.status, 0) << c.mode;
    if (c.shown == nullptr) {
      EXPECT_EQ(got.out, expected_block()) << c.mode;
    } else {
      EXPECT_EQ(
          first_line_without_time(got.out, false),
          "<T>  WARN generate_registration_data: " + warning_message(key, c.shown) + "\n")
          << c.mode;
    }
  }
}

// None of these filters enables warnings: an empty value, bare commas, a non-UTF-8 byte, error
// only, another target, or a bracketed field directive. Each leaves standard output as the bare
// block and standard error empty.
TEST(DiagnosticsE2eTest, DefaultFilterWritesNothing) {
  ScratchDir dir;
  const std::string key = dir.key("node.key", 0644);
  for (const std::string env :
       {"VESKA_LOG=", "VESKA_LOG=,,", "VESKA_LOG=\xff", "VESKA_LOG=error",
        "VESKA_LOG=other=warn", "VESKA_LOG=[{message=x}]=trace"}) {
    const auto got = run_tool(registration_args(key), {env});
    EXPECT_EQ(got.out, expected_block()) << env;
    EXPECT_EQ(got.err, "") << env;
  }
  // With VESKA_LOG unset, nothing is logged either.
  EXPECT_EQ(run_tool(registration_args(key)).out, expected_block());
}

// In the log line the escape byte in the file name is written as the four characters \x1b, while
// the tab passes through unchanged.
TEST(DiagnosticsE2eTest, PathControlCharactersAreEscapedInTheLine) {
  ScratchDir dir;
  const std::string key = dir.key(
      "a\x1b"
      "b\tc.key",
      0644);
  const auto got = run_tool(registration_args(key), {"VESKA_LOG=warn", "NO_COLOR=1"});
  EXPECT_EQ(got.status, 0);
  const std::string shown = dir.path() + "/a\\x1bb\tc.key";
  EXPECT_EQ(
      first_line_without_time(got.out, false),
      "<T>  WARN generate_registration_data: " + warning_message(shown, "644") + "\n");
}

// Notices about rejected filter directives are written to standard error before arguments are
// parsed, so they come ahead of both help and usage errors.
TEST(DiagnosticsE2eTest, RejectedDirectivesPrecedeEvenHelpAndUsageErrors) {
  const std::string notice = "ignoring `=x`: invalid filter directive\n";
  const auto help = run_tool({"tools", "--help"}, {"VESKA_LOG==x"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, notice);
  // Each rejected directive gets its own notice, in the order given, and the usage error follows
  // the last one.
  const auto usage = run_tool({"tools"}, {"VESKA_LOG==x,foo=loud"});
  EXPECT_EQ(usage.status, 2);
  const std::string level_notice =
      "ignoring `foo=loud`: error parsing level filter: expected one of \"off\", "
      "\"error\", "
      "\"warn\", \"info\", \"debug\", \"trace\", or a number 0-5\n";
  // The extra 7 characters cover "error: ", the start of the usage error after the two notices.
  EXPECT_EQ(usage.err.substr(0, notice.size() + level_notice.size() + 7),
            notice + level_notice + "error: ");
}

// With standard output a broken pipe, writing the log line fails first and is reported on standard
// error. The result write then fails fatally, with status 101.
TEST(DiagnosticsE2eTest, BrokenPipeDropsTheLineWithANoticeThenFails) {
  ScratchDir dir;
  const std::string key = dir.key("node.key", 0644);
  const auto got =
      run_tool(registration_args(key), {"VESKA_LOG=warn"}, Stream::BrokenPipe);
  EXPECT_EQ(got.status, 101);
  EXPECT_EQ(
      got.err,
      "[veska-diagnostics] Unable to write an event to the Writer for this Subscriber! "
      "Error: Broken pipe (os error 32)\n\n"
      "fatal: failed printing to stdout: Broken pipe (os error 32)\n");
}

}  // namespace
}  // namespace veska::testing
