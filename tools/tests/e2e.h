// SPDX-License-Identifier: Apache-2.0
// Shared pieces of the end-to-end tests: the binary, a scratch folder for key
// files, and the expected output computed independently of the tool.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "process.h"
#include "testing/fixtures.h"
#include "testing/openssl_ed25519.h"

namespace veska::testing {

// The program `variable` names when set, else the one built beside the tests.
inline std::string program_under_test(const char* variable, const char* built) {
  const char* other = std::getenv(variable);
  return std::string(other != nullptr && *other != '\0' ? other : built);
}

// The tool under test: the one built beside these tests, or VESKA_E2E_BINARY.
inline const std::string kBinary = program_under_test("VESKA_E2E_BINARY", GRD_BINARY);

// A scratch folder that others may traverse, so a test can run the tool as
// an unprivileged user against files in it.
class ScratchDir {
 public:
  ScratchDir() {
    char name[] = "/tmp/grd-e2e-XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    path_ = name;
    chmod(path_.c_str(), 0755);
  }
  ~ScratchDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }

  // Writes `bytes` to `name` with permission bits `mode`; returns the path.
  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes,
                    mode_t mode = 0600) const {
    const std::string file = path_ + "/" + name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    chmod(file.c_str(), mode);
    return file;
  }

  std::string key(const std::string& name = "node.key", mode_t mode = 0600) const {
    return write(name, from_hex(kSeedHex), mode);
  }

 private:
  std::string path_;
};

inline std::vector<std::string> registration_args(const std::string& keypair,
                                                  std::vector<std::string> extra = {}) {
  std::vector<std::string> argv = {"generate_registration_data",
                                   "--family",
                                   kFamilyAddress,
                                   "--child",
                                   kChildAddress,
                                   "--miner-id",
                                   "1",
                                   "--keypair",
                                   keypair};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return argv;
}

inline Finished run_tool(std::vector<std::string> argv, std::vector<std::string> env = {},
                         Stream out = Stream::Pipe, Stream err = Stream::Pipe) {
  return launch({.program = kBinary,
                 .argv = std::move(argv),
                 .env = std::move(env),
                 .out = out,
                 .err = err});
}

inline std::string expected_node_sig(const std::string& child_hex, std::uint64_t nonce) {
  return "0x" + to_hex(openssl_sign(
                    from_hex(kSeedHex),
                    expected_message(kFamilyAccountHex, child_hex, kNodeIdHex, nonce)));
}

inline std::string separator() {
  std::string s;
  for (int i = 0; i < 52; ++i) s += "\xE2\x94\x81";
  return s + "\n";
}

inline std::string expected_block(std::uint64_t miner_id = 1) {
  return separator() + "MINER-" + std::to_string(miner_id) + "\n" + separator() +
         "family:    " + kFamilyAddress + "\nchild:     " + kChildAddress +
         "\n\nnode_id:   0x" + kNodeIdHex +
         "\nnode_sig:  " + expected_node_sig(kChildAccountHex, 0) +
         "\n\nWARNING: These values are for one-time registration. Do not share "
         "publicly.\n";
}

}  // namespace veska::testing
