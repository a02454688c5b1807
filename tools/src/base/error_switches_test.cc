// SPDX-License-Identifier: Apache-2.0
#include "base/error_switches.h"

#include <gtest/gtest.h>

namespace veska::base {
namespace {

TEST(ErrorSwitchesTest, Rules) {
  struct Case {
    const char* lib_backtrace;
    const char* backtrace;
    const char* error_locations;
    bool backtraces;
    bool locations;
  };
  // Each row gives the three variables and the two expected switches; the rows with "0" for the
  // library variable show that traces and locations are decided apart, since locations never read
  // VESKA_LIB_BACKTRACE.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, false, false},  // nothing set
      {nullptr, "1", nullptr, true, true},
      {nullptr, "full", nullptr, true, true},
      {nullptr, "short", nullptr, true, false},  // any other value: traces only
      {nullptr, "", nullptr, true, false},       // set, though empty
      {nullptr, "0", nullptr, false, false},
      {nullptr, "\xff", nullptr, false, false},  // not UTF-8: does not decide
      {nullptr, nullptr, "1", false, true},
      {nullptr, nullptr, "true", false, false},  // exactly "1"
      {nullptr, "0", "1", false, true},
      {"0", "1", nullptr, false, true},  // the library switch decides traces first
      {"1", "0", nullptr, true, false},
      {"\xff", "1", nullptr, true, true},  // not UTF-8: falls through
      {"yes", nullptr, nullptr, true, false},
  };
  for (const auto& c : cases) {
    const ErrorSwitches got =
        decide_error_switches(c.lib_backtrace, c.backtrace, c.error_locations);
    // Quotes set values so that an empty value reads differently from an unset one.
    const auto show = [](const char* v) {
      return v ? '"' + std::string(v) + '"' : "unset";
    };
    // Both checks print all three inputs, so a failure names its row.
    EXPECT_EQ(got.backtraces, c.backtraces)
        << show(c.lib_backtrace) << " " << show(c.backtrace) << " "
        << show(c.error_locations);
    EXPECT_EQ(got.error_locations, c.locations)
        << show(c.lib_backtrace) << " " << show(c.backtrace) << " "
        << show(c.error_locations);
  }
}

}  // namespace
}  // namespace veska::base
