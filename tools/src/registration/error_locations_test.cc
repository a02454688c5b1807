// SPDX-License-Identifier: Apache-2.0
// Run by CTest under several environments (see CMakeLists.txt): whether key
// errors carry their place is read from the environment once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "registration/node_key.h"

namespace veska::registration {
namespace {

TEST(ErrorLocationsTest, EnvironmentDecidesTheReport) {
  const char* variable = std::getenv("EXPECT_LOCATIONS");
  ASSERT_NE(variable, nullptr) << "run through CTest";
  const std::string expected = variable;  // setenv below may invalidate `variable`
  const auto error = derive_node_keypair(std::vector<std::uint8_t>(31, 0)).error();
  const std::string report = error.report();
  if (expected == "1") {
    const std::string head = "NodeKeyError (tools/src/registration/node_key.cc:";
    EXPECT_EQ(report.substr(0, head.size()), head);
    EXPECT_NE(report.find(")\nCaused by:\n    signature error\n    SecretKey must be 32 "
                          "bytes in length"),
              std::string::npos);
  } else {
    EXPECT_EQ(report,
              "signature error\nCaused by:\n    SecretKey must be 32 bytes in length");
  }
  // The decision is kept: changing the environment later changes nothing.
  setenv("VESKA_ERROR_LOCATIONS", expected == "1" ? "0" : "1", 1);
  setenv("VESKA_BACKTRACE", "0", 1);
  EXPECT_EQ(derive_node_keypair({}).error().location().has_value(), expected == "1");
}

}  // namespace
}  // namespace veska::registration
