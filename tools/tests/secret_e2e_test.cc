// SPDX-License-Identifier: Apache-2.0
// The secret key never leaves the process: not as raw bytes, not as hex in
// either case, on either stream, whatever the log level, switches or outcome.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e.h"

namespace veska::testing {
namespace {

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

TEST(SecretE2eTest, KeyNeverAppearsOnEitherStream) {
  ScratchDir dir;
  const auto seed = from_hex(kSeedHex);
  const std::string raw(seed.begin(), seed.end());
  const std::string forms[] = {raw, kSeedHex, upper(kSeedHex)};

  const std::string good = dir.key("good.key", 0644);  // also triggers the warning
  const std::string big = dir.write("big.key", std::vector<std::uint8_t>(64, 0x9d));
  const std::vector<std::vector<std::string>> runs = {
      registration_args(good),
      registration_args(good, {"--output-json"}),
      registration_args(big),
      registration_args(good, {"--nonce", "x"}),
      {"tools", "--family", kFamilyAddress, "--child", "1", "--miner-id", "1",
       "--keypair", good},
  };
  const std::vector<std::vector<std::string>> environments = {
      {},
      {"VESKA_LOG=trace", "NO_COLOR=1"},
      {"VESKA_LOG=trace", "VESKA_BACKTRACE=full", "VESKA_ERROR_LOCATIONS=1"},
      {"VESKA_LOG=[{message=.*}]=trace,trace", "VESKA_LIB_BACKTRACE=1",
       "CLICOLOR_FORCE=1"},
  };
  int checked = 0;
  for (const auto& argv : runs) {
    for (const auto& env : environments) {
      for (const Stream out : {Stream::Pipe, Stream::BrokenPipe}) {
        const auto got = run_tool(argv, env, out);
        for (const auto& form : forms) {
          EXPECT_EQ(got.out.find(form), std::string::npos) << argv.back();
          EXPECT_EQ(got.err.find(form), std::string::npos) << argv.back();
        }
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 40);
  // The runs did reach the key: the warning and the node id were printed.
  const auto shown = run_tool(registration_args(good), {"VESKA_LOG=warn"});
  EXPECT_NE(shown.out.find("insecure permissions"), std::string::npos);
  EXPECT_NE(shown.out.find(kNodeIdHex), std::string::npos);
}

}  // namespace
}  // namespace veska::testing
