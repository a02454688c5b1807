// SPDX-License-Identifier: Apache-2.0
// Installation is a one-time claim; its own process, since it is global.
#include <gtest/gtest.h>

#include <cstdlib>

#include "diagnostics/log.h"

namespace veska::diagnostics {
namespace {

TEST(InstallTest, OnceOnlyAndThenTheDefaultMaximum) {
  unsetenv("VESKA_LOG");
  EXPECT_EQ(detail::max_level.load(), LevelLimit::Off);  // nothing passes before
  ASSERT_TRUE(install_diagnostic_log().has_value());
  EXPECT_EQ(detail::max_level.load(), LevelLimit::Error);

  const auto again = install_diagnostic_log();
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(
      again.error().debug,
      "SetGlobalDefaultError(\"a global diagnostic log has already been installed\")");
}

}  // namespace
}  // namespace veska::diagnostics
