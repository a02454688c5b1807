// SPDX-License-Identifier: Apache-2.0
#include "diagnostics/logger.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace veska::diagnostics {
namespace {

constexpr std::string_view kFields[] = {"message"};

// Records what a Logger writes; the lambdas built in logger() capture this, so the Harness must
// outlive every Logger it builds.
struct Harness {
  std::string out;
  std::string notices;
  int write_error = 0;
  int rendered = 0;

  // Builds a Logger with styling off, rejected directives ignored, and a fixed clock whose
  // 123456999 ns prints as .123456.
  Logger logger(std::string_view filter_text) {
    return Logger(
        LogFilter::parse(filter_text, [](std::string_view) {}), false,
        [] {
          return Timestamp{1748766605, 123456999};
        },
        [this](std::string_view line) {
          // While write_error is set, nothing is appended and the error is returned, as a failing
          // writer would do.
          if (write_error == 0) out.append(line);
          return write_error;
        },
        [this](std::string_view text) { notices.append(text); });
  }

  void emit(const Logger& logger, const EventSite& site) {
    // Counts renders, and writes a tab and an ESC so the expected line shows that only ESC is
    // escaped.
    auto message = [this](std::string& text) {
      ++rendered;
      text += "tab\there \x1b";
    };
    logger.dispatch(site, MessageWriter(message));
  }
};

EventSite site(LogLevel level, std::string_view target) {
  return {.level = level, .target = target, .file = "f.cc", .line = 1, .fields = kFields};
}

TEST(LoggerTest, WritesTheFormattedLine) {
  Harness h;
  const Logger logger = h.logger("warn");
  const EventSite warn = site(LogLevel::Warn, "tool");
  h.emit(logger, warn);
  EXPECT_EQ(h.out, "2025-06-01T08:30:05.123456Z  WARN tool: tab\there \\x1b\n");
  // The filter "warn" admits this Warn site, and the decision is cached in the site as Always.
  EXPECT_EQ(warn.interest.load(), Interest::Always);
  // A second emission must append exactly one more identical line, which shows the per-thread
  // buffers were cleared.
  h.emit(logger, warn);  // the buffer is reused and cleared
  EXPECT_EQ(h.out.size(),
            2 * std::string("2025-06-01T08:30:05.123456Z  WARN tool: tab\there \\x1b\n")
                    .size());
}

TEST(LoggerTest, RefusedSitesCacheTheirInterestAndRenderNothing) {
  Harness h;
  const Logger logger = h.logger("other=trace");
  const EventSite warn = site(LogLevel::Warn, "tool");
  h.emit(logger, warn);
  EXPECT_EQ(warn.interest.load(), Interest::Never);
  // The render callback must not run for a site the filter refuses.
  EXPECT_EQ(h.rendered, 0);
  EXPECT_EQ(h.out, "");

  const Logger spans = h.logger("[job]=trace");
  const EventSite info = site(LogLevel::Info, "tool");
  h.emit(spans, info);
  // With this filter the site is cached as Sometimes, and the render still does not run for this
  // emission.
  EXPECT_EQ(info.interest.load(), Interest::Sometimes);
  EXPECT_EQ(h.rendered, 0);
}

TEST(LoggerTest, FailedWriteBecomesANotice) {
  Harness h;
  // EPIPE makes the writer fail, so the event is dropped and only the notice is recorded.
  h.write_error = EPIPE;
  const Logger logger = h.logger("trace");
  const EventSite warn = site(LogLevel::Warn, "tool");
  h.emit(logger, warn);
  EXPECT_EQ(h.out, "");
  EXPECT_EQ(
      h.notices,
      "[veska-diagnostics] Unable to write an event to the Writer for this Subscriber! "
      "Error: Broken pipe (os error 32)\n\n");
}

}  // namespace
}  // namespace veska::diagnostics
