// SPDX-License-Identifier: Apache-2.0
#include "bin/common/node_key_file.h"

#include <gtest/gtest.h>

namespace veska::bin {
namespace {

// Some modes carry file-type bits, and 0104640 and 0107777 also carry setuid, setgid or sticky
// bits; only the low nine bits appear, in octal without leading zeros.
TEST(NodeKeyFileTest, PermissionWarningText) {
  const struct {
    std::uint32_t mode;
    const char* shown;
  } cases[] = {
      {0100644, "644"}, {0100044, "44"},  {0100004, "4"},
      {0104640, "640"}, {0107777, "777"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(permission_warning("keys/node.key", c.mode),
              std::string("Keypair file keys/node.key has insecure permissions (mode ") +
                  c.shown + "). Consider: chmod 600 keys/node.key");
  }
}

}  // namespace
}  // namespace veska::bin
