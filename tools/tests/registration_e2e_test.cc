// SPDX-License-Identifier: Apache-2.0
// The built program end to end: outputs, error reports and exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "e2e.h"

namespace veska::testing {
namespace {

// Appended after a path in the report for a file that does not exist.
const std::string kStatMissing =
    "\n\nCaused by:\n    No such file or directory (os error 2)\n";

TEST(RegistrationE2eTest, HumanBlock) {
  ScratchDir dir;
  const auto got = run_tool(registration_args(dir.key()));
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.out, expected_block());
  EXPECT_EQ(got.err, "");
}

TEST(RegistrationE2eTest, JsonLineWithLargestMinerIdAndOtherChildPrefix) {
  ScratchDir dir;
  // In registration_args, argv[2] is the family, argv[4] the child and argv[6] the miner id, as
  // with_family below also relies on.
  auto argv = registration_args(dir.key(), {"--output-json", "--nonce", "5"});
  argv[4] = kChildPrefix2;
  // 18446744073709551615 is 2^64 − 1, the largest value that fits in 64 unsigned bits.
  argv[6] = "18446744073709551615";
  const auto got = run_tool(argv);
  EXPECT_EQ(got.status, 0);
  // The child is printed as kChildPrefix42, though kChildPrefix2 was given. The signature is over
  // kChildPrefix2AccountHex with nonce 5.
  EXPECT_EQ(got.out, "{\"miner_id\":18446744073709551615,\"family\":\"" + kFamilyAddress +
                         "\",\"child\":\"" + kChildPrefix42 + "\",\"node_id\":\"0x" +
                         kNodeIdHex + "\",\"node_sig\":\"" +
                         expected_node_sig(kChildPrefix2AccountHex, 5) + "\"}\n");
  EXPECT_EQ(got.err, "");
}

TEST(RegistrationE2eTest, MinerIdZeroAndSymbolicLink) {
  ScratchDir dir;
  const std::string key = dir.key();
  const std::string link = dir.path() + "/link.key";
  // The key is reached through a symbolic link, which must be followed to read it.
  ASSERT_EQ(symlink(key.c_str(), link.c_str()), 0);
  auto argv = registration_args(link);
  argv[6] = "0";
  const auto got = run_tool(argv);
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.out, expected_block(0));
}

TEST(RegistrationE2eTest, ErrorReports) {
  ScratchDir dir;
  const std::string missing = dir.path() + "/missing.key";
  const std::string empty = dir.write("empty.key", {});
  // The 33-byte file also has mode 644. Its case expects only the size error on stderr and nothing
  // on stdout.
  const std::string big = dir.write("big.key", std::vector<std::uint8_t>(33, 1), 0644);
  const std::string huge = dir.write("huge.key", std::vector<std::uint8_t>(64, 1));
  struct stat dir_status {};
  ASSERT_EQ(stat(dir.path().c_str(), &dir_status), 0);
  // A directory's size must differ from 32 so that its case fails the size check.
  ASSERT_NE(dir_status.st_size, 32);

  struct Case {
    const char* why;
    std::vector<std::string> argv;
    std::string err;
  };
  auto with_family = [&](std::string family, std::string child, const std::string& path) {
    auto argv = registration_args(path);
    argv[2] = std::move(family);
    argv[4] = std::move(child);
    return argv;
  };
  // The cases fix the order of checks: family, then child, then the key file. Only the first
  // failure is reported, so a bad address hides a missing key.
  const Case cases[] = {
      {"both addresses bad and the key missing: the family is named",
       with_family("LUv", "0x1234", missing),
       "Error: invalid family SS58: InvalidPrefix\n"},
      {"bad child hides the missing key", with_family(kFamilyAddress, "1", missing),
       "Error: invalid child SS58: BadLength\n"},
      {"missing key file", registration_args(missing),
       "Error: stat keypair: " + missing + kStatMissing},
      {"empty key file", registration_args(empty),
       "Error: Keypair file must be exactly 32 bytes, got 0 bytes\n"},
      {"33 bytes with mode 644: size error, no warning", registration_args(big),
       "Error: Keypair file must be exactly 32 bytes, got 33 bytes\n"},
      {"64 bytes", registration_args(huge),
       "Error: Keypair file must be exactly 32 bytes, got 64 bytes\n"},
      {"a directory", registration_args(dir.path()),
       "Error: Keypair file must be exactly 32 bytes, got " +
           std::to_string(dir_status.st_size) + " bytes\n"},
      {"path that is not UTF-8", registration_args(dir.path() + "/\xff\xff.key"),
       "Error: stat keypair: " + dir.path() + "/\xEF\xBF\xBD\xEF\xBF\xBD.key" +
           kStatMissing},
  };
  for (const auto& c : cases) {
    // Even at trace level, stdout must stay empty and stderr must hold only the report.
    const auto got = run_tool(c.argv, {"VESKA_LOG=trace"});
    EXPECT_EQ(got.status, 1) << c.why;
    EXPECT_EQ(got.out, "") << c.why;
    EXPECT_EQ(got.err, c.err) << c.why;
  }
}

TEST(RegistrationE2eTest, NonUtf8PathIsOpenedByItsBytes) {
  ScratchDir dir;
  // The key file's name holds the bytes ff fe, so opening it needs the raw bytes, not a UTF-8
  // conversion.
  const auto got = run_tool(registration_args(dir.key("\xff\xfe.key")));
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.out, expected_block());
}

TEST(RegistrationE2eTest, UnreadableKeyForAnOrdinaryUser) {
  ScratchDir dir;
  const std::string key = dir.key("node.key", 0000);
  Launch launch_spec{.program = kBinary, .argv = registration_args(key)};
  // Root can read a mode-0000 file, so the run drops to uid 65534 to see the denial.
  if (geteuid() == 0) {
    launch_spec.uid = 65534;  // nobody: root would read any file
    // The build tree may not be reachable for nobody; a copy in the scratch
    // folder is.
    launch_spec.program = dir.path() + "/generate_registration_data";
    ASSERT_EQ(std::system(("cp '" + kBinary + "' '" + launch_spec.program + "'").c_str()),
              0);
  }
  const auto got = launch(launch_spec);
  // The skip happens when the child could not take the ordinary user's identity.
  if (got.could_not_drop_privileges) GTEST_SKIP() << "cannot run as an ordinary user";
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(got.err, "Error: read keypair: " + key +
                         "\n\nCaused by:\n    Permission denied (os error 13)\n");
}

TEST(RegistrationE2eTest, OutputFailures) {
  ScratchDir dir;
  const auto argv = registration_args(dir.key());
  // The third argument picks the stdout stream. Both failure kinds must give 101 and a report
  // naming the errno.
  const auto broken = run_tool(argv, {}, Stream::BrokenPipe);
  EXPECT_EQ(broken.status, 101);
  EXPECT_EQ(broken.err, "fatal: failed printing to stdout: Broken pipe (os error 32)\n");

  const auto full = run_tool(argv, {}, Stream::DevFull);
  EXPECT_EQ(full.status, 101);
  EXPECT_EQ(full.err,
            "fatal: failed printing to stdout: No space left on device (os error 28)\n");

  auto json = argv;
  json.push_back("--output-json");
  // The JSON output path must fail with the same status.
  EXPECT_EQ(run_tool(json, {}, Stream::BrokenPipe).status, 101);
}

TEST(RegistrationE2eTest, ClosedStandardStreams) {
  if (wrapped()) GTEST_SKIP() << "a wrapper needs its standard streams";
  ScratchDir dir;
  // A closed stdout must still give status 0 and nothing on stderr.
  const auto closed = run_tool(registration_args(dir.key()), {}, Stream::Closed);
  EXPECT_EQ(closed.status, 0);
  EXPECT_EQ(closed.err, "");
  const auto help =
      run_tool({"generate_registration_data", "--help"}, {}, Stream::Closed);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // An error report into a closed standard error still exits with 1.
  const auto error =
      run_tool(registration_args(dir.path() + "/none"), {}, Stream::Pipe, Stream::Closed);
  EXPECT_EQ(error.status, 1);
  EXPECT_EQ(error.out, "");
}

TEST(RegistrationE2eTest, BacktraceSwitches) {
  ScratchDir dir;
  const auto argv = registration_args(dir.path() + "/none");
  const std::string plain = "Error: stat keypair: " + dir.path() + "/none" + kStatMissing;
  struct Case {
    std::vector<std::string> env;
    bool trace;
  };
  // Traced through the table: VESKA_LIB_BACKTRACE decides whenever it is 0 or 1. Otherwise
  // VESKA_BACKTRACE decides, with any value but 0 turning the trace on; an unset or non-UTF-8
  // VESKA_LIB_BACKTRACE leaves the choice to it.
  const Case cases[] = {
      {{}, false},
      {{"VESKA_LIB_BACKTRACE=1"}, true},
      {{"VESKA_BACKTRACE=1"}, true},
      {{"VESKA_BACKTRACE=full"}, true},
      {{"VESKA_LIB_BACKTRACE=0", "VESKA_BACKTRACE=1"}, false},
      {{"VESKA_LIB_BACKTRACE=1", "VESKA_BACKTRACE=0"}, true},
      {{"VESKA_BACKTRACE=0"}, false},
      // An error-backtrace switch that is not UTF-8 does not decide.
      {{"VESKA_LIB_BACKTRACE=\xff", "VESKA_BACKTRACE=1"}, true},
      {{"VESKA_LIB_BACKTRACE=\xff"}, false},
  };
  for (const auto& c : cases) {
    const auto got = run_tool(argv, c.env);
    std::string label;
    for (const auto& e : c.env) label += e + " ";
    EXPECT_EQ(got.status, 1) << label;
    if (c.trace) {
      // The backtrace follows the report after one blank line, so the report's final newline is
      // replaced by "\n\nStack backtrace:\n".
      const std::string head =
          plain.substr(0, plain.size() - 1) + "\n\nStack backtrace:\n";
      ASSERT_EQ(got.err.substr(0, head.size()), head) << label;
      // The trace must include the frame of run_registration.
      EXPECT_NE(got.err.find("run_registration"), std::string::npos) << label;
      EXPECT_EQ(got.err.back(), '\n');
      EXPECT_NE(got.err[got.err.size() - 2], '\n') << "trailing space is trimmed";
    } else {
      EXPECT_EQ(got.err, plain) << label;
    }
  }
}

}  // namespace
}  // namespace veska::testing
