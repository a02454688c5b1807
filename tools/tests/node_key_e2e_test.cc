// SPDX-License-Identifier: Apache-2.0
// generate_node_key end to end: a created key is private, new and what the
// generator signs with; nothing existing is ever replaced; a failed create
// leaves nothing behind; and the secret is shown nowhere.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "e2e.h"

namespace veska::testing {
namespace {

// Resolved once at static initialisation, like the other program paths.
const std::string kNodeKey = program_under_test("VESKA_E2E_NODE_KEY", GNK_BINARY);

// The subcommand name is prepended as argv[0], so callers pass options only. The environment is
// empty unless given, and the umask is applied only when set.
Finished node_key(std::vector<std::string> options, std::vector<std::string> env = {},
                  std::optional<mode_t> umask = std::nullopt) {
  options.insert(options.begin(), "generate_node_key");
  return launch({.program = kNodeKey,
                 .argv = std::move(options),
                 .env = std::move(env),
                 .umask = umask});
}

// Reads the whole file as bytes. A file that cannot be opened yields an empty vector.
std::vector<std::uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The node_id the generator prints for the key at `path`.
std::string generator_node_id(const std::string& path) {
  // The generator, run with --output-json on the same key, gives the reference node_id. A missing
  // field comes back as an empty string, and the size check below then fails.
  const auto got = run_tool(registration_args(path, {"--output-json"}));
  EXPECT_EQ(got.status, 0) << got.err;
  return nlohmann::json::parse(got.out).value("node_id", "");
}

TEST(NodeKeyE2eTest, CreatedKeyIsPrivateAndWhatTheGeneratorSignsWith) {
  ScratchDir dir;
  // With umask 0 nothing is masked, so a 0600 result there shows the file is created with no wider
  // bits. 077 checks that the owner bits survive the strictest mask.
  for (const mode_t umask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
    // to_string prints decimal, so the three files are node-0.key, node-18.key and node-63.key.
    const std::string path = dir.path() + "/node-" + std::to_string(umask) + ".key";
    const auto created = node_key({"--keypair", path}, {}, umask);
    ASSERT_EQ(created.status, 0) << created.err;
    EXPECT_EQ(created.err, "");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "umask " << umask;
    EXPECT_EQ(st.st_size, 32);

    const std::string node_id = generator_node_id(path);
    // 66 is "0x" plus 64 hex digits.
    ASSERT_EQ(node_id.size(), 66u);
    std::string expected = "created:   " + path;
    expected += "\nnode_id:   " + node_id + "\n";
    EXPECT_EQ(created.out, expected);
    // --show on the just-created key must print only the node_id line, matching the generator's
    // value.
    const auto shown = node_key({"--keypair", path, "--show"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, "node_id:   " + node_id + "\n");
  }
  // Two keys made alike are different keys.
  const auto a = node_key({"--keypair", dir.path() + "/a.key", "--output-json"});
  const auto b = node_key({"--keypair", dir.path() + "/b.key", "--output-json"});
  // The JSON is compared byte for byte, so its key order, node_id then path, and its trailing
  // newline are part of the contract.
  EXPECT_EQ(a.out, "{\"node_id\":\"" + generator_node_id(dir.path() + "/a.key") +
                       "\",\"path\":\"" + dir.path() + "/a.key\"}\n");
  // Two keys made with identical options must differ, so the bytes do not come from the path or
  // the options.
  EXPECT_NE(file_bytes(dir.path() + "/a.key"), file_bytes(dir.path() + "/b.key"));
}

TEST(NodeKeyE2eTest, ShowReadsByTheGeneratorsRules) {
  ScratchDir dir;
  const std::string key = dir.key("open.key", 0644);
  // VESKA_LOG=warn lets the permission warning through. NO_COLOR=1 keeps it free of escape codes
  // so the literal find below matches.
  const auto got = node_key({"--keypair", key, "--show", "--output-json"},
                            {"VESKA_LOG=warn", "NO_COLOR=1"});
  EXPECT_EQ(got.status, 0);
  const std::string json = "{\"node_id\":\"0x" + kNodeIdHex + "\"}\n";
  // The warning lands on stdout before the JSON. So stdout must be longer than the JSON and end
  // with it.
  ASSERT_GT(got.out.size(), json.size());
  EXPECT_EQ(got.out.substr(got.out.size() - json.size()), json);
  EXPECT_NE(got.out.find(" WARN generate_node_key: Keypair file " + key +
                         " has insecure permissions (mode 644). Consider: chmod 600 " +
                         key + "\n"),
            std::string::npos)
      << got.out;

  // A 33-byte file fails the size check under --show just as it does in the generator.
  const std::string big = dir.write("big.key", std::vector<std::uint8_t>(33, 1));
  const auto wrong = node_key({"--keypair", big, "--show"});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_EQ(wrong.err, "Error: Keypair file must be exactly 32 bytes, got 33 bytes\n");
  // A missing path fails at stat. The report carries a Caused-by line with errno 2.
  const auto missing = node_key({"--keypair", dir.path() + "/none", "--show"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Error: stat keypair: " + dir.path() +
                             "/none\n\nCaused by:\n    No such file or directory (os "
                             "error 2)\n");
}

TEST(NodeKeyE2eTest, NeverReplacesWhatExists) {
  ScratchDir dir;
  const std::string file = dir.key("existing.key");
  const std::string folder = dir.path() + "/folder";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string dangling = dir.path() + "/dangling.key";
  const std::string target = dir.path() + "/target-that-is-not-there";
  ASSERT_EQ(symlink(target.c_str(), dangling.c_str()), 0);

  // A regular file, a directory and a dangling symlink must all fail with EEXIST, error 17. Even
  // the link whose target does not exist counts as existing.
  for (const std::string& path : {file, folder, dangling}) {
    const auto got = node_key({"--keypair", path});
    EXPECT_EQ(got.status, 1) << path;
    EXPECT_EQ(got.out, "") << path;
    EXPECT_EQ(got.err, "Error: create key file: " + path +
                           "\n\nCaused by:\n    File exists (os error 17)\n");
  }
  // The existing key keeps its original bytes.
  EXPECT_EQ(file_bytes(file), from_hex(kSeedHex));
  struct stat st {};
  // lstat inspects the entry itself, not what a link points to.
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  ASSERT_EQ(lstat(dangling.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // The absent target must still be absent, so creation did not follow the link.
  EXPECT_NE(lstat(target.c_str(), &st), 0);  // the link's target was not made
}

// On a file system with no room left the write fails: the report names the
// step, and the half-made file is gone. A tmpfs of one page, mounted in a
// mount namespace of the test's own, is full once a 4096-byte file is in it.
TEST(NodeKeyE2eTest, FailedCreateLeavesNoFile) {
  if (wrapped()) GTEST_SKIP() << "the wrapper does not follow into the namespace";
  ScratchDir dir;
  const std::string mount_point = dir.path() + "/full";
  ASSERT_EQ(mkdir(mount_point.c_str(), 0700), 0);
  // $1 is the mount point and $2 the program. Exit 99 marks a failed mount. The 4096-byte fill
  // leaves the 4k tmpfs full. ls -A then lists what remains onto stderr after the program's
  // report.
  const std::string script =
      "mount -t tmpfs -o size=4k tmpfs \"$1\" || exit 99\n"
      "head -c 4096 /dev/zero > \"$1/fill\"\n"
      "\"$2\" --keypair \"$1/node.key\"; status=$?\n"
      "ls -A \"$1\" >&2\n"
      "exit $status\n";
  const auto got =
      launch({.program = "/usr/bin/unshare",
              .argv = {"unshare", "-m", "sh", "-c", script, "sh", mount_point, kNodeKey},
              .env = {"PATH=/usr/bin:/bin"}});
  // Status 99 can only come from the script's own mount check.
  if (got.status == 99) GTEST_SKIP() << "cannot mount a tmpfs here: " << got.err;
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, "");
  // ": write" names the failing step. The trailing "fill" line, alone, shows node.key was removed
  // after the failure.
  EXPECT_EQ(got.err,
            "Error: create key file: " + mount_point +
                "/node.key: write\n\nCaused by:\n    No space left on device (os "
                "error 28)\nfill\n");
}

TEST(NodeKeyE2eTest, SecretAppearsOnNoStream) {
  ScratchDir dir;
  const std::string path = dir.path() + "/node.key";
  // Trace logging and full backtraces give the program the most chances to print something.
  const auto created = node_key({"--keypair", path, "--output-json"},
                                {"VESKA_LOG=trace", "VESKA_BACKTRACE=full"});
  ASSERT_EQ(created.status, 0);
  const auto secret = file_bytes(path);
  ASSERT_EQ(secret.size(), 32u);
  const std::string raw(secret.begin(), secret.end());
  const std::string hex = to_hex(secret);
  const auto shown = node_key({"--keypair", path, "--show"}, {"VESKA_LOG=trace"});
  // This run fails because the key now exists, so the error path is checked as well.
  const auto again =
      node_key({"--keypair", path}, {"VESKA_BACKTRACE=1"});  // fails: exists
  for (const Finished* run : {&created, &shown, &again}) {
    for (const std::string* stream : {&run->out, &run->err}) {
      EXPECT_EQ(stream->find(raw), std::string::npos);
      EXPECT_EQ(stream->find(hex), std::string::npos);
      // The first 16 hex digits, 8 bytes, are checked too, so a partly printed key is also caught.
      EXPECT_EQ(stream->find(hex.substr(0, 16)), std::string::npos);
    }
  }
}

TEST(NodeKeyE2eTest, HelpText) {
  const auto got = node_key({"--help"});
  EXPECT_EQ(got.status, 0);
  // The help text is compared byte for byte, including the column alignment and the trailing
  // newline.
  EXPECT_EQ(
      got.out,
      "Generate a miner's node key file, or show the node ID of one\n\n"
      "Usage: generate_node_key [OPTIONS] --keypair <KEYPAIR>\n\n"
      "Options:\n"
      "      --keypair <KEYPAIR>  Path of the miner keypair file to create (32 random "
      "bytes, mode 600)\n"
      "      --show               Read the existing keypair file instead, and show its "
      "node ID\n"
      "      --output-json        Output as JSON instead of human-readable format (for "
      "scripted consumption)\n"
      "  -h, --help               Print help\n");
}

}  // namespace
}  // namespace veska::testing
