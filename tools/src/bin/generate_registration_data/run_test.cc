// SPDX-License-Identifier: Apache-2.0
// The run against a fake key file: stage order, every error value, and the
// exact output bytes, with the signature computed independently by OpenSSL.
#include "bin/generate_registration_data/run.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "testing/fixtures.h"
#include "testing/openssl_ed25519.h"

namespace veska::generate_registration_data {
namespace {

using bin::FileStatus;
using bin::KeyBytes;
using testing::from_hex;
using testing::to_hex;

// Stands in for the file system: status and read return whatever the test set, and the counters
// and last_path show which stages of the run were reached. The default status is a 32-byte regular
// file with mode 0600.
class FakeKeyFile : public KeyFileAccess {
 public:
  std::expected<FileStatus, int> status_result = FileStatus{32, 0100600};
  std::vector<std::uint8_t> content = from_hex(testing::kSeedHex);
  int read_error = 0;
  int status_calls = 0;
  int read_calls = 0;
  std::string last_path;

  std::expected<FileStatus, int> status(const std::string& path) override {
    ++status_calls;
    last_path = path;
    return status_result;
  }
  // A nonzero read_error fails the read before anything is copied, matching a refused open.
  std::expected<void, int> read(const std::string& path, KeyBytes& out) override {
    ++read_calls;
    last_path = path;
    if (read_error != 0) return std::unexpected(read_error);
    // Content is truncated to the buffer's capacity and the size set to what was copied, so
    // content of 31 or 64 bytes reaches key derivation at that length even though status said 32.
    const std::size_t n = std::min(content.size(), KeyBytes::kCapacity);
    std::copy_n(content.begin(), n, out.storage().begin());
    out.set_size(n);
    return {};
  }
};

// Paths and addresses that pass every stage; each test changes only what it checks.
Args valid_args() {
  return Args{.family = testing::kFamilyAddress,
              .child = testing::kChildAddress,
              .miner_id = 1,
              .keypair = "keys/node.key"};
}

struct Captured {
  RunOutcome outcome;
  std::string out;
};

// Runs with a writer that fails on the line whose zero-based index equals fail_at_line, returning
// `error` instead of appending; the default -1 never matches. With fail_at_line 2, the separator
// and MINER-1 lines are kept and the third line fails.
Captured run(const Args& args, FakeKeyFile& files, int fail_at_line = -1,
             int error = EPIPE) {
  std::string out;
  int line = 0;
  auto outcome = run_registration(args, files, [&](std::string_view text) {
    // The post-increment compares the current index before advancing it, so index 0 is the first
    // line.
    if (line++ == fail_at_line) return error;
    out += text;
    return 0;
  });
  return {std::move(outcome), std::move(out)};
}

// Renders an ErrorValue outcome; both success and FatalFailure give "<no error>".
std::string report_of(const RunOutcome& outcome) {
  const auto* error = std::get_if<ErrorValue>(&outcome);
  return error ? base::render_error_report(*error) : "<no error>";
}

// Signs with OpenSSL over a message rebuilt from hex fixtures, so the expected node_sig does not
// depend on the signing code under test.
std::string expected_signature(const Args& args, const std::string& child_hex) {
  return "0x" + to_hex(testing::openssl_sign(
                    from_hex(testing::kSeedHex),
                    testing::expected_message(testing::kFamilyAccountHex, child_hex,
                                              testing::kNodeIdHex, args.nonce)));
}

const std::string kSeparator = [] {
  std::string s;
  for (int i = 0; i < 52; ++i) s += "\xE2\x94\x81";
  return s;
}();

TEST(RunTest, HumanBlockIsExact) {
  FakeKeyFile files;
  const Args args = valid_args();
  const auto got = run(args, files);
  ASSERT_TRUE(std::holds_alternative<RunSucceeded>(got.outcome))
      << report_of(got.outcome);
  EXPECT_EQ(got.out, kSeparator + "\nMINER-1\n" + kSeparator +
                         "\n"
                         "family:    " +
                         testing::kFamilyAddress + "\n" +
                         "child:     " + testing::kChildAddress + "\n" +
                         "\n"
                         "node_id:   0x" +
                         testing::kNodeIdHex + "\n" + "node_sig:  " +
                         expected_signature(args, testing::kChildAccountHex) +
                         "\n"
                         "\n"
                         "WARNING: These values are for one-time registration. Do not "
                         "share publicly.\n");
  EXPECT_EQ(kSeparator.size(), 156u);
}

// Uses the largest miner_id, a nonzero nonce and a child typed in another address form; the
// signature is checked against that child's account bytes, which the address form does not change.
TEST(RunTest, JsonLineIsExact) {
  FakeKeyFile files;
  Args args = valid_args();
  args.output_json = true;
  args.miner_id = UINT64_MAX;
  args.nonce = 7;
  args.child = testing::kChildPrefix2;
  const auto got = run(args, files);
  ASSERT_TRUE(std::holds_alternative<RunSucceeded>(got.outcome))
      << report_of(got.outcome);
  // The child is shown re-rendered with prefix 42, the family as typed.
  EXPECT_EQ(got.out,
            "{\"miner_id\":18446744073709551615,\"family\":\"" + testing::kFamilyAddress +
                "\",\"child\":\"" + testing::kChildPrefix42 + "\",\"node_id\":\"0x" +
                testing::kNodeIdHex + "\",\"node_sig\":\"" +
                expected_signature(args, testing::kChildPrefix2AccountHex) + "\"}\n");
}

// Everything from the "node_id" key onward must be identical; only the leading miner_id field
// differs.
TEST(RunTest, MinerIdChangesNeitherNodeIdNorSignature) {
  FakeKeyFile files;
  Args args = valid_args();
  args.output_json = true;
  args.miner_id = 0;
  const std::string zero = run(args, files).out;
  args.miner_id = 99;
  const std::string other = run(args, files).out;
  // The first 15 characters are the opening brace, the quoted key, the colon, the 0, the comma and
  // the next quote.
  EXPECT_EQ(zero.substr(0, 15), "{\"miner_id\":0,\"");
  EXPECT_EQ(zero.substr(zero.find("\"node_id\"")),
            other.substr(other.find("\"node_id\"")));
}

// Each case breaks one stage; the expected call counts show that no later stage ran. In the first
// case the family, child and key file are all bad, yet only the family error is reported.
TEST(RunTest, ErrorValuesInStageOrder) {
  struct Case {
    const char* why;
    std::string family = testing::kFamilyAddress;
    std::string child = testing::kChildAddress;
    std::string path = "keys/node.key";
    std::expected<FileStatus, int> status = FileStatus{32, 0100600};
    std::vector<std::uint8_t> content = from_hex(testing::kSeedHex);
    int read_error = 0;
    std::string report;
    // No defaults on the two counts, so every case must state them.
    int status_calls;
    int read_calls;
  };
  const std::string key_failure =
      "Error: invalid keypair: signature error\nCaused by:\n"
      "    SecretKey must be 32 bytes in length\n";
  // A wrong size is rejected from status alone (read_calls 0), an empty file included. A mode with
  // no permission bits still reaches the read, where EACCES is reported. Bytes that are not UTF-8
  // in the path are shown as U+FFFD. When the content grows or shrinks after status, the failure
  // surfaces in key derivation, not as a size error.
  const Case cases[] = {
      {.why = "bad family hides a bad child and the key file",
       .family = "5C4hrfjw9DjXZTzV3MwzrrAr9P1MJhSrvWGWqi1eSuyUpnhN",
       .child = "0x00",
       .status = std::unexpected(ENOENT),
       .report = "Error: invalid family SS58: InvalidChecksum\n",
       .status_calls = 0,
       .read_calls = 0},
      {.why = "bad child",
       .child = "",
       .report = "Error: invalid child SS58: BadLength\n",
       .status_calls = 0,
       .read_calls = 0},
      {.why = "missing key file",
       .status = std::unexpected(ENOENT),
       .report = "Error: stat keypair: keys/node.key\n\nCaused by:\n"
                 "    No such file or directory (os error 2)\n",
       .status_calls = 1,
       .read_calls = 0},
      {.why = "path shown lossily",
       .path = "keys/\xff\xfe.key",
       .status = std::unexpected(ENOENT),
       .report = "Error: stat keypair: keys/\xEF\xBF\xBD\xEF\xBF\xBD.key\n\nCaused by:\n"
                 "    No such file or directory (os error 2)\n",
       .status_calls = 1,
       .read_calls = 0},
      {.why = "size rule before the file is opened",
       .status = FileStatus{64, 0100600},
       .report = "Error: Keypair file must be exactly 32 bytes, got 64 bytes\n",
       .status_calls = 1,
       .read_calls = 0},
      {.why = "empty file",
       .status = FileStatus{0, 0100644},
       .report = "Error: Keypair file must be exactly 32 bytes, got 0 bytes\n",
       .status_calls = 1,
       .read_calls = 0},
      {.why = "read refused",
       .status = FileStatus{32, 0100000},
       .read_error = EACCES,
       .report = "Error: read keypair: keys/node.key\n\nCaused by:\n"
                 "    Permission denied (os error 13)\n",
       .status_calls = 1,
       .read_calls = 1},
      {.why = "file grew between status and read",
       .content = std::vector<std::uint8_t>(64, 1),
       .report = key_failure,
       .status_calls = 1,
       .read_calls = 1},
      {.why = "file shrank between status and read",
       .content = std::vector<std::uint8_t>(31, 1),
       .report = key_failure,
       .status_calls = 1,
       .read_calls = 1},
  };
  for (const auto& c : cases) {
    // A fresh fake for each case, so the counters start at zero.
    FakeKeyFile files;
    files.status_result = c.status;
    files.content = c.content;
    files.read_error = c.read_error;
    Args args = valid_args();
    args.family = c.family;
    args.child = c.child;
    args.keypair = c.path;
    const auto got = run(args, files);
    EXPECT_EQ(report_of(got.outcome), c.report) << c.why;
    // No output on any failure, because nothing is written before all stages succeed.
    EXPECT_EQ(got.out, "") << c.why;
    EXPECT_EQ(files.status_calls, c.status_calls) << c.why;
    EXPECT_EQ(files.read_calls, c.read_calls) << c.why;
    // last_path is compared only when a read happened, since status alone may never have been
    // called.
    if (c.read_calls > 0) {
      EXPECT_EQ(files.last_path, c.path) << c.why;
    }
  }
}

// Failing at index 2 keeps the first two lines. The JSON run fails on its only line with ENOSPC,
// and the os error text appears in the message.
TEST(RunTest, FailedWriteIsFatalAndKeepsEarlierLines) {
  FakeKeyFile files;
  const auto got = run(valid_args(), files, 2);
  const auto* failure = std::get_if<FatalFailure>(&got.outcome);
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->message, "failed printing to stdout: Broken pipe (os error 32)");
  EXPECT_EQ(got.out, kSeparator + "\nMINER-1\n");

  Args json = valid_args();
  json.output_json = true;
  const auto full = run(json, files, 0, ENOSPC);
  EXPECT_EQ(std::get<FatalFailure>(full.outcome).message,
            "failed printing to stdout: No space left on device (os error 28)");
}

}  // namespace
}  // namespace veska::generate_registration_data
