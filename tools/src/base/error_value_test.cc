// SPDX-License-Identifier: Apache-2.0
#include "base/error_value.h"

#include <gtest/gtest.h>

namespace veska::base {
namespace {

TEST(ErrorReportTest, Layouts) {
  struct Case {
    const char* why;
    std::string message;
    std::vector<std::string> causes;
    std::optional<std::string> trace;
    std::string report;
  };
  // The multi-line message case shows that only causes are indented, never the message.
  const Case cases[] = {
      {"message only",
       "invalid family SS58: InvalidChecksum",
       {},
       std::nullopt,
       "Error: invalid family SS58: InvalidChecksum\n"},
      {"one cause is indented by four",
       "stat keypair: k",
       {"No such file or directory (os error 2)"},
       std::nullopt,
       "Error: stat keypair: k\n\nCaused by:\n    No such file or directory (os error "
       "2)\n"},
      {"every line of a single cause",
       "m",
       {"first\n\nthird"},
       std::nullopt,
       "Error: m\n\nCaused by:\n    first\n    \n    third\n"},
      {"a chain is numbered",
       "m",
       {"direct\nmore", "outer"},
       std::nullopt,
       "Error: m\n\nCaused by:\n    0: direct\n       more\n    1: outer\n"},
      {"multi-line message stays as it is",
       "invalid keypair: signature error\nCaused by:\n    SecretKey must be 32 bytes in "
       "length",
       {},
       std::nullopt,
       "Error: invalid keypair: signature error\nCaused by:\n    SecretKey must be 32 "
       "bytes in length\n"},
      {"trace with trailing white space trimmed",
       "m",
       {"c"},
       "   0: f\n   1: g\n\n  ",
       "Error: m\n\nCaused by:\n    c\n\nStack backtrace:\n   0: f\n   1: g\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(render_error_report(c.message, c.causes, c.trace), c.report) << c.why;
  }
}

TEST(ErrorReportTest, OsCauseText) {
  // The expected text ties code 21 to the system's description, so the test depends on the
  // platform's errno numbering and messages.
  const auto error = ErrorValue::with_os_cause("read keypair: k", 21);
  EXPECT_EQ(error.causes(), std::vector<std::string>{"Is a directory (os error 21)"});
}

}  // namespace
}  // namespace veska::base
