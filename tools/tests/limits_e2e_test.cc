// SPDX-License-Identifier: Apache-2.0
// The programs under resource limits: a file-size limit on their streams and
// a small address space end in a report and a status, never in a signal.
#include <gtest/gtest.h>

#include "e2e.h"

namespace veska::testing {
namespace {

// Resolved once at static initialisation. The first test launches this program beside kBinary,
// under the same kind of limit.
const std::string kVerifier = program_under_test("VESKA_E2E_VERIFIER", VRD_BINARY);

// Past RLIMIT_FSIZE the kernel raises SIGXFSZ, and a write that goes on fails with EFBIG, error
// 27. The expected status 101 shows the programs end with their own report instead of dying by
// that signal.
constexpr const char* kTooLarge = "File too large (os error 27)";

// The result goes to a regular file that may grow to `limit` bytes.
Finished with_file_size_limit(const std::string& program, std::vector<std::string> argv,
                              rlim_t limit, Stream out, Stream err,
                              std::vector<std::string> env = {}) {
  // Only the stream kinds and RLIMIT_FSIZE are set. The limit binds every file the child writes,
  // so a wrapper's own files would hit it too.
  return launch({.program = program,
                 .argv = std::move(argv),
                 .env = std::move(env),
                 .out = out,
                 .err = err,
                 .file_size_limit = limit});
}

TEST(LimitsE2eTest, FileSizeLimitOnTheResultIsAFatalFailure) {
  if (wrapped()) GTEST_SKIP() << "the wrapper writes files of its own";
  ScratchDir dir;
  // The 100-byte limit sits on a File stdout. The expected error shows the human block is longer
  // than 100 bytes, so its first 100 bytes land and the next write fails.
  const auto got = with_file_size_limit(kBinary, registration_args(dir.key()), 100,
                                        Stream::File, Stream::Pipe);
  // 101 is the fatal-failure status; OutputFailures and the allocation test below expect it as
  // well.
  EXPECT_EQ(got.status, 101);
  EXPECT_EQ(got.out, expected_block().substr(0, 100));  // what fitted
  EXPECT_EQ(got.err,
            std::string("fatal: failed printing to stdout: ") + kTooLarge + "\n");

  // The verifier gets only 3 bytes. Its stdout is cut after "val", and it must stop at that first
  // failed write with the same report and status.
  const auto verified =
      with_file_size_limit(kVerifier,
                           {"verify_registration_data", "--family", kFamilyAddress,
                            "--child", kChildAddress, "--node-id", "0x" + kNodeIdHex,
                            "--node-sig", expected_node_sig(kChildAccountHex, 0)},
                           3, Stream::File, Stream::Pipe);
  EXPECT_EQ(verified.status, 101);
  EXPECT_EQ(verified.out, "val");
  EXPECT_EQ(verified.err,
            std::string("fatal: failed printing to stdout: ") + kTooLarge + "\n");
}

TEST(LimitsE2eTest, FileSizeLimitOnOtherTextsKeepsTheStatus) {
  if (wrapped()) GTEST_SKIP() << "the wrapper writes files of its own";
  ScratchDir dir;
  const std::string missing = dir.path() + "/missing.key";
  struct Case {
    const char* why;
    std::string program;
    std::vector<std::string> argv;
    Stream out;
    Stream err;
    int status;
    std::string err_text;  // what fits in the 10 bytes of a limited stderr
  };
  // Each case puts the File limit on the stream its text goes to: reports go to stderr, help to
  // stdout. The statuses stay those of an unlimited run: 1 for reports, 2 for usage, 0 for help.
  // An empty err for the help cases shows a failed help print is not reported.
  const Case cases[] = {
      {"error report", kBinary, registration_args(missing), Stream::Pipe, Stream::File, 1,
       "Error: sta"},
      {"usage error",
       kBinary,
       {"generate_registration_data", "--nope"},
       Stream::Pipe,
       Stream::File,
       2,
       "error: une"},
      {"help text",
       kBinary,
       {"generate_registration_data", "--help"},
       Stream::File,
       Stream::Pipe,
       0,
       ""},
      {"verifier's report",
       kVerifier,
       {"verify_registration_data", "--family", "x", "--child", "y", "--node-id", "0x",
        "--node-sig", "0x"},
       Stream::Pipe,
       Stream::File,
       1,
       "Error: inv"},
      {"verifier's help",
       kVerifier,
       {"verify_registration_data", "-h"},
       Stream::File,
       Stream::Pipe,
       0,
       ""},
  };
  for (const auto& c : cases) {
    const auto got = with_file_size_limit(c.program, c.argv, 10, c.out, c.err);
    EXPECT_EQ(got.status, c.status) << c.why;
    EXPECT_EQ(got.err, c.err_text) << c.why;
    // Only File streams are read back. Exactly 10 bytes shows the text reached the limit and was
    // cut there, not stopped short.
    if (c.out == Stream::File) {
      EXPECT_EQ(got.out.size(), 10u) << c.why;
    }
  }
}

// In an address space of 6 MiB a run works, but a filter of 65,530
// directives needs more: the failed allocation is a fatal failure, not an
// abort, wherever the program is.
TEST(LimitsE2eTest, FailedAllocationIsAFatalFailure) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer reserves shadow memory far beyond 6 MiB, so no run could start.
  GTEST_SKIP() << "AddressSanitizer needs a large address space";
#endif
  if (wrapped()) GTEST_SKIP() << "the wrapper needs a large address space";
  ScratchDir dir;
  std::string filter;
  // 65,530 copies of "a," make a 131,060-byte VESKA_LOG value.
  for (int i = 0; i < 65530; ++i) filter += "a,";
  // 6 << 20 = 6,291,456 bytes, the soft and hard RLIMIT_AS.
  const rlim_t limit = rlim_t{6} << 20;
  // The same limit without the filter must succeed. This proves the failures below come from the
  // filter, not from the limit alone.
  const auto plain = launch({.program = kBinary,
                             .argv = registration_args(dir.key()),
                             .address_space_limit = limit});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, expected_block());
  // A registration run and a --help run must both fail the same way: status 101, an empty stdout
  // and one line on stderr.
  for (const auto& argv :
       {registration_args(dir.key()),
        std::vector<std::string>{"generate_registration_data", "--help"}}) {
    const auto got = launch({.program = kBinary,
                             .argv = argv,
                             .env = {"VESKA_LOG=" + filter},
                             .address_space_limit = limit});
    EXPECT_EQ(got.status, 101) << argv[1];
    EXPECT_EQ(got.out, "") << argv[1];
    EXPECT_EQ(got.err, "fatal: memory allocation failed\n") << argv[1];
  }
}

}  // namespace
}  // namespace veska::testing
