// SPDX-License-Identifier: Apache-2.0
// The tool's command line, text for text: what each argument list prints and
// with which status, as parse_command_line would write it.
#include "bin/generate_registration_data/args.h"

#include <gtest/gtest.h>

#include "command_line/colour.h"
#include "command_line/usage_text.h"

namespace veska::generate_registration_data {
namespace {

using command_line::HelpRequest;
using command_line::Matches;
using command_line::UsageError;

// What the process would show: its exit status and the texts on stdout and stderr.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Scans without exiting and renders what parse_command_line would print; unless colour is asked
// for, styles are stripped so expectations compare plain text.
Outcome run_args(const std::vector<std::string>& words, bool colour = false) {
  std::vector<std::string_view> views(words.begin(), words.end());
  const auto result = command_line::scan_arguments(command_spec(), views);
  auto shown = [&](const std::string& text) {
    return colour ? text : command_line::strip_styles(text);
  };
  // A successful scan prints nothing and counts as status 0.
  if (std::holds_alternative<Matches>(result)) return {0, "", ""};
  // Help goes to stdout with status 0.
  if (std::holds_alternative<HelpRequest>(result)) {
    return {0, shown(command_line::help_text(command_spec(), "tools")), ""};
  }
  // Anything else is a UsageError, rendered to stderr with status 2.
  return {2, "",
          shown(command_line::error_text(command_spec(), "tools",
                                         std::get<UsageError>(result)))};
}

// For argument lists that must parse; if the scan fails, EXPECT_TRUE records it and std::get then
// throws.
Args parsed(const std::vector<std::string>& words) {
  std::vector<std::string_view> views(words.begin(), words.end());
  auto result = command_line::scan_arguments(command_spec(), views);
  EXPECT_TRUE(std::holds_alternative<Matches>(result));
  return args_from_matches(std::move(std::get<Matches>(result)));
}

// The whole plain help; option names sit in a column padded so every help text starts at the same
// position, set by the longest entry, --miner-id <MINER_ID>.
const std::string kHelp =
    "Generate registration signatures for miners\n"
    "\n"
    "Usage: tools [OPTIONS] --family <FAMILY> --child <CHILD> --miner-id <MINER_ID> "
    "--keypair <KEYPAIR>\n"
    "\n"
    "Options:\n"
    "      --family <FAMILY>      Family account SS58 address (parent that manages the "
    "miner)\n"
    "      --child <CHILD>        Child account SS58 address (receives rewards for this "
    "miner)\n"
    "      --miner-id <MINER_ID>  Miner ID for display purposes (e.g., 1 for miner-1)\n"
    "      --keypair <KEYPAIR>    Path to miner keypair file (32-byte Ed25519 secret "
    "key)\n"
    "      --nonce <NONCE>        Node ID nonce for replay protection (usually 0 for "
    "first "
    "registration) [default: 0]\n"
    "      --output-json          Output as JSON instead of human-readable format (for "
    "scripted consumption)\n"
    "  -h, --help                 Print help\n";

// The required options in table order, as usage lines show them.
const std::string kRequired =
    "--family <FAMILY> --child <CHILD> --miner-id <MINER_ID> --keypair <KEYPAIR>";
// The full usage form with [OPTIONS], used by errors that carry no options already seen.
const std::string kFullUsage = "\n\nUsage: tools [OPTIONS] " + kRequired;
// The context usage form without [OPTIONS]; cases append after it each option that was in play
// when the error arose.
const std::string kContextUsage = "\n\nUsage: tools " + kRequired;
const std::string kClosing = "\n\nFor more information, try '--help'.\n";
// The opening of the error when none of the four required options were given, one per line in
// table order.
const std::string kMissingAll =
    "error: the following required arguments were not provided:\n"
    "  --family <FAMILY>\n"
    "  --child <CHILD>\n"
    "  --miner-id <MINER_ID>\n"
    "  --keypair <KEYPAIR>";

// Checks the help byte for byte and that long help texts are not wrapped: the 12 LF-ended lines
// put nonce at index 9 with 112 characters and output-json at index 10 with 103.
TEST(ArgsTest, HelpTextLinesAndColumns) {
  EXPECT_EQ(run_args({"--help"}).out, kHelp);
  std::vector<std::size_t> lengths;
  std::size_t start = 0;
  // end is assigned in the loop condition, and each length excludes its LF.
  for (std::size_t end; (end = kHelp.find('\n', start)) != std::string::npos;) {
    lengths.push_back(end - start);
    start = end + 1;
  }
  ASSERT_EQ(lengths.size(), 12u);
  EXPECT_EQ(lengths[9], 112u);
  EXPECT_EQ(lengths[10], 103u);
}

TEST(ArgsTest, ArgumentListsToStatusAndText) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string out;
    std::string err;
  };
  // UINT64_MAX in decimal, the largest miner-id the last case accepts.
  const std::string max = "18446744073709551615";
  // Each argument list with the status and texts the process would produce. Beyond the grouping
  // comments, the cases show that a conversion error before --help still wins, that an empty value
  // is refused for keypair but not for family, that a single-dash word is reported by its first
  // letter, e.g. -family as '-f', and that a full valid list followed by -- still succeeds.
  const Case cases[] = {
      // Help wins wherever it stands, unless an earlier error ends the scan.
      {{"--help"}, 0, kHelp, ""},
      {{"--family", "a", "-h"}, 0, kHelp, ""},
      {{"-hx"}, 0, kHelp, ""},
      {{"--nonce", "abc", "--bogus", "--help"},
       2,
       "",
       "error: unexpected argument '--bogus' found" + kContextUsage + " --nonce <NONCE>" +
           kClosing},
      {{"--family", "--help"},
       2,
       "",
       "error: a value is required for '--family <FAMILY>' but none was supplied" +
           kClosing},
      {{"--nonce", "abc", "--help"},
       2,
       "",
       "error: invalid value 'abc' for '--nonce <NONCE>': invalid digit found in string" +
           kClosing},
      // Missing options list what was completed in the context line.
      {{}, 2, "", kMissingAll + kContextUsage + kClosing},
      {{"--nonce", "3", "--output-json"},
       2,
       "",
       kMissingAll + kContextUsage + " --nonce <NONCE> --output-json" + kClosing},
      {{"--child", "c", "--output-json", "--family=f"},
       2,
       "",
       "error: the following required arguments were not provided:\n"
       "  --miner-id <MINER_ID>\n"
       "  --keypair <KEYPAIR>" +
           kContextUsage + " --output-json" + kClosing},
      // Number conversion reasons.
      {{"--nonce="},
       2,
       "",
       "error: invalid value '' for '--nonce <NONCE>': cannot parse integer from empty "
       "string" +
           kClosing},
      {{"--nonce", "18446744073709551616"},
       2,
       "",
       "error: invalid value '18446744073709551616' for '--nonce <NONCE>': number too "
       "large to fit in target type" +
           kClosing},
      {{"--miner-id", "1 2"},
       2,
       "",
       "error: invalid value '1 2' for '--miner-id <MINER_ID>': invalid digit found in "
       "string" +
           kClosing},
      {{"--miner-id=-1"},
       2,
       "",
       "error: invalid value '-1' for '--miner-id <MINER_ID>': invalid digit found in "
       "string" +
           kClosing},
      {{"--nonce=+"},
       2,
       "",
       "error: invalid value '+' for '--nonce <NONCE>': invalid digit found in string" +
           kClosing},
      // Overflow is met before the later bad character.
      {{"--nonce=99999999999999999999x"},
       2,
       "",
       "error: invalid value '99999999999999999999x' for '--nonce <NONCE>': number too "
       "large to fit in target type" +
           kClosing},
      // A word starting with "-" is never taken as a value.
      {{"--miner-id", "-1"},
       2,
       "",
       "error: unexpected argument '-1' found" + kFullUsage + kClosing},
      {{"--keypair="},
       2,
       "",
       "error: a value is required for '--keypair <KEYPAIR>' but none was supplied" +
           kClosing},
      {{"--keypair", ""},
       2,
       "",
       "error: a value is required for '--keypair <KEYPAIR>' but none was supplied" +
           kClosing},
      {{"--family", "a", "--family", "b"},
       2,
       "",
       "error: the argument '--family <FAMILY>' cannot be used multiple times" +
           kFullUsage + kClosing},
      {{"--output-json", "--output-json"},
       2,
       "",
       "error: the argument '--output-json' cannot be used multiple times" + kFullUsage +
           kClosing},
      {{"--output-json=true"},
       2,
       "",
       "error: unexpected value 'true' for '--output-json' found; no more were expected" +
           kContextUsage + " --output-json" + kClosing},
      // The waiting option is not in play for a value on a flag.
      {{"--family", "f", "--nonce", "5", "--output-json="},
       2,
       "",
       "error: unexpected value '' for '--output-json' found; no more were expected" +
           kContextUsage + " --output-json" + kClosing},
      {{"--nonce=5", "--output-json="},
       2,
       "",
       "error: unexpected value '' for '--output-json' found; no more were expected" +
           kContextUsage + " --nonce <NONCE> --output-json" + kClosing},
      {{"--help=x"},
       2,
       "",
       "error: unexpected value 'x' for '--help' found; no more were expected" +
           kContextUsage + " --help" + kClosing},
      // Unknown long options, with and without a suggestion.
      {{"--familly", "x"},
       2,
       "",
       "error: unexpected argument '--familly' found\n\n"
       "  tip: a similar argument exists: '--family'" +
           kContextUsage + kClosing},
      {{"--out"},
       2,
       "",
       "error: unexpected argument '--out' found\n\n"
       "  tip: a similar argument exists: '--output-json'" +
           kContextUsage + " --output-json" + kClosing},
      {{"--version"},
       2,
       "",
       "error: unexpected argument '--version' found" + kFullUsage + kClosing},
      {{"--json=1"},
       2,
       "",
       "error: unexpected argument '--json' found" + kFullUsage + kClosing},
      // A waiting option without a value is not in play; one holding a value is.
      {{"--nonce", "--bogus"},
       2,
       "",
       "error: unexpected argument '--bogus' found" + kFullUsage + kClosing},
      {{"--nonce", "abc", "--bogus"},
       2,
       "",
       "error: unexpected argument '--bogus' found" + kContextUsage + " --nonce <NONCE>" +
           kClosing},
      {{"-V"}, 2, "", "error: unexpected argument '-V' found" + kFullUsage + kClosing},
      {{"-family"},
       2,
       "",
       "error: unexpected argument '-f' found" + kFullUsage + kClosing},
      {{"stray"},
       2,
       "",
       "error: unexpected argument 'stray' found" + kFullUsage + kClosing},
      {{"--family", "a", "b"},
       2,
       "",
       "error: unexpected argument 'b' found" + kFullUsage + kClosing},
      // After the marker every word is unexpected, even --help.
      {{"--", "--help"},
       2,
       "",
       "error: unexpected argument '--help' found" + kFullUsage + kClosing},
      {{"--family", "--", "x"},
       2,
       "",
       "error: unexpected argument 'x' found" + kFullUsage + kClosing},
      {{"--family", "--"},
       2,
       "",
       "error: a value is required for '--family <FAMILY>' but none was supplied" +
           kClosing},
      // Invalid UTF-8: values are refused, echoed words are shown lossily.
      {{"--family", "\xff"},
       2,
       "",
       "error: invalid UTF-8 was detected in one or more arguments" + kFullUsage +
           kClosing},
      {{"--nonce=\xff"},
       2,
       "",
       "error: invalid UTF-8 was detected in one or more arguments" + kFullUsage +
           kClosing},
      // The replacement character also takes part in the similarity: 0.75.
      {{"--fam\xff"},
       2,
       "",
       "error: unexpected argument '--fam\xEF\xBF\xBD' found\n\n"
       "  tip: a similar argument exists: '--family'" +
           kContextUsage + kClosing},
      // Control characters in echoed words are removed from plain text.
      {{"a\x1b[31mb\x07"},
       2,
       "",
       "error: unexpected argument 'ab' found" + kFullUsage + kClosing},
      {{"--family=f", "--child=c", "--miner-id=" + max, "--keypair=k", "--"}, 0, "", ""},
  };
  // The label brackets each word so empty words and spaces stay visible in a failure.
  for (const auto& c : cases) {
    std::string label;
    for (const auto& w : c.words) label += "[" + w + "]";
    // Status, stdout and stderr are compared separately, so a text printed on the wrong stream
    // fails.
    const Outcome got = run_args(c.words);
    EXPECT_EQ(got.status, c.status) << label;
    EXPECT_EQ(got.out, c.out) << label;
    EXPECT_EQ(got.err, c.err) << label;
  }
}

TEST(ArgsTest, ValuesAndDefaults) {
  // The four required options alone leave nonce at 0 and output-json off.
  const Args defaults =
      parsed({"--family", "F", "--child", "C", "--miner-id", "1", "--keypair", "k"});
  EXPECT_EQ(defaults.family, "F");
  EXPECT_EQ(defaults.child, "C");
  EXPECT_EQ(defaults.miner_id, 1u);
  EXPECT_EQ(defaults.keypair, "k");
  EXPECT_EQ(defaults.nonce, 0u);
  EXPECT_FALSE(defaults.output_json);

  // Values are kept as typed: an empty family, spaces around child, a keypair path that is not
  // UTF-8, and a leading + on a number, which reads as 7.
  const Args given =
      parsed({"--family=", "--child= x ", "--miner-id=18446744073709551615",
              "--keypair=\xff/key", "--nonce=+7", "--output-json"});
  EXPECT_EQ(given.family, "");
  EXPECT_EQ(given.child, " x ");
  EXPECT_EQ(given.miner_id, UINT64_MAX);
  EXPECT_EQ(given.keypair, "\xff/key");
  EXPECT_EQ(given.nonce, 7u);
  EXPECT_TRUE(given.output_json);

  // A lone - or = is taken as a value, unlike -1 in the table above, and leading zeros are
  // allowed, so 007 reads as 7.
  EXPECT_EQ(parsed({"--family", "-", "--child", "=", "--miner-id", "007", "--keypair",
                    "-", "--nonce", "0"})
                .miner_id,
            7u);
}

TEST(ArgsTest, StyledTexts) {
  // b turns bold on and r resets; the usage heading adds underline to bold.
  const std::string b = "\x1b[1m", r = "\x1b[0m";
  const std::string usage = "\x1b[1m\x1b[4mUsage:" + r + " " + b + "tools" + r;
  const std::string required = " " + b + "--family" + r + " <FAMILY> " + b + "--child" +
                               r + " <CHILD> " + b + "--miner-id" + r + " <MINER_ID> " +
                               b + "--keypair" + r + " <KEYPAIR>";
  const std::string closing =
      "\n\nFor more information, try '" + b + "--help" + r + "'.\n";

  // The error label is bold red and each missing option is green.
  EXPECT_EQ(run_args({}, true).err,
            "\x1b[1m\x1b[31merror:" + r +
                " the following required arguments were not provided:\n"
                "  \x1b[32m--family <FAMILY>" +
                r + "\n  \x1b[32m--child <CHILD>" + r +
                "\n  \x1b[32m--miner-id <MINER_ID>" + r +
                "\n  \x1b[32m--keypair <KEYPAIR>" + r + "\n\n" + usage + required +
                closing);
  // The unknown word shows in yellow, and the tip label and the suggested option in green.
  EXPECT_EQ(run_args({"--familly"}, true).err,
            "\x1b[1m\x1b[31merror:" + r + " unexpected argument '\x1b[33m--familly" + r +
                "' found\n\n  \x1b[32mtip:" + r +
                " a similar argument exists: '\x1b[32m--family" + r + "'\n\n" + usage +
                required + closing);
  // A conversion error shows the bad value in yellow and the option in bold, with no usage line.
  EXPECT_EQ(run_args({"--nonce=x"}, true).err,
            "\x1b[1m\x1b[31merror:" + r + " invalid value '\x1b[33mx" + r + "' for '" +
                b + "--nonce <NONCE>" + r + "': invalid digit found in string" + closing);

  // -h gives the same help as --help.
  const std::string help = run_args({"-h"}, true).out;
  // Everything before the Options heading, whose own styling starts the slice's end.
  EXPECT_EQ(help.substr(0, help.find("Options")),
            "Generate registration signatures for miners\n\n" + usage + " [OPTIONS]" +
                required + "\n\n\x1b[1m\x1b[4m");
  // Option names are bold inside the padded column while the padding stays as in plain text.
  EXPECT_NE(help.find("\n  " + b + "-h" + r + ", " + b + "--help" + r +
                      "                 Print help\n"),
            std::string::npos);
  EXPECT_NE(help.find("\n      " + b + "--nonce" + r + " <NONCE>        Node ID"),
            std::string::npos);
  // Removing the styles must give the plain help exactly, so styles only wrap text and never
  // change the column widths.
  EXPECT_EQ(command_line::strip_styles(help), kHelp);
}

}  // namespace
}  // namespace veska::generate_registration_data
