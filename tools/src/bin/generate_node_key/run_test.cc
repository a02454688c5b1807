// SPDX-License-Identifier: Apache-2.0
// The output of generate_node_key, byte for byte.
#include "bin/generate_node_key/run.h"

#include <gtest/gtest.h>

namespace veska::generate_node_key {
namespace {

// A fixed value in the 0x-plus-64-hex shape of KeyOutput::node_id; its characters need no
// escaping, so both formats print it unchanged.
const std::string kNodeId =
    "0xd75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a";

TEST(NodeKeyOutputTest, HumanLines) {
  EXPECT_EQ(human_lines({.node_id = kNodeId}),
            std::vector<std::string>{"node_id:   " + kNodeId + "\n"});
  // With a path the created line comes first, and the path is printed as given, with no quotes or
  // escapes.
  EXPECT_EQ(human_lines({.node_id = kNodeId, .path = "keys/node.key"}),
            (std::vector<std::string>{"created:   keys/node.key\n",
                                      "node_id:   " + kNodeId + "\n"}));
}

TEST(NodeKeyOutputTest, JsonLine) {
  EXPECT_EQ(json_line({.node_id = kNodeId}), "{\"node_id\":\"" + kNodeId + "\"}\n");
  // Each path paired with the JSON string json_string must make of it, quotes included; the last
  // case shows DEL and multibyte UTF-8 left as they are.
  const struct {
    std::string path;
    std::string json;
  } cases[] = {
      {"keys/node.key", "\"keys/node.key\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},                   // quote and backslash
      {"a\nb\x01\x1f", "\"a\\u000ab\\u0001\\u001f\""},  // controls
      {"n\xC3\xA9\xEF\xBF\xBD\x7f", "\"n\xC3\xA9\xEF\xBF\xBD\x7f\""},  // UTF-8 stays
  };
  for (const auto& c : cases) {
    // The path is streamed into the failure message so a failing case names itself.
    EXPECT_EQ(json_line({.node_id = kNodeId, .path = c.path}),
              "{\"node_id\":\"" + kNodeId + "\",\"path\":" + c.json + "}\n")
        << c.path;
  }
}

}  // namespace
}  // namespace veska::generate_node_key
