// SPDX-License-Identifier: Apache-2.0
#include "command_line/usage_text.h"

#include <gtest/gtest.h>

namespace veska::command_line {
namespace {

// Each case pairs an argv[0] with the expected name; "tools" is the fallback, so those cases cover
// empty input, a lone separator or dot, a trailing "..", and a last component that program_name
// rejects.
TEST(ProgramNameTest, LastUsableComponentOrFallback) {
  const struct {
    std::string_view argv0;
    std::string_view name;
  } cases[] = {
      {"generate_registration_data", "generate_registration_data"},
      {"/usr/bin/generate_registration_data", "generate_registration_data"},
      {"dir/gen/", "gen"},
      {"dir//gen//.", "gen"},
      {"./gen", "gen"},
      {"", "tools"},
      {"/", "tools"},
      {".", "tools"},
      {"dir/..", "tools"},
      {"..", "tools"},
      {"dir/\xff", "tools"},
      {"dir/caf\xC3\xA9", "caf\xC3\xA9"},
  };
  // Streaming argv0 labels each failing expectation with its input.
  for (const auto& c : cases)
    EXPECT_EQ(program_name(c.argv0, "tools"), c.name) << c.argv0;
}

}  // namespace
}  // namespace veska::command_line
