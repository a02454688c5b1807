// SPDX-License-Identifier: Apache-2.0
#include "diagnostics/line_format.h"

#include <gtest/gtest.h>

namespace veska::diagnostics {
namespace {

// Formats one timestamp into a fresh string, so each case is checked on its own.
std::string timestamp(std::int64_t seconds, std::uint32_t nanoseconds = 0) {
  std::string out;
  append_timestamp(out, {seconds, nanoseconds});
  return out;
}

// The cases cover the epoch, truncated microseconds, a leap day, negative seconds, and the year
// boundaries where the sign and digit rules change.
TEST(LineFormatTest, Timestamps) {
  const struct {
    std::int64_t seconds;
    std::uint32_t nanoseconds;
    const char* text;
  } cases[] = {
      {0, 0, "1970-01-01T00:00:00.000000Z"},
      {1748766605, 123456789, "2025-06-01T08:30:05.123456Z"},  // truncated, not rounded
      {1748766605, 999999999, "2025-06-01T08:30:05.999999Z"},
      {1709208000, 1000, "2024-02-29T12:00:00.000001Z"},
      {-1, 0, "1969-12-31T23:59:59.000000Z"},
      {std::int64_t{-86400} * 365, 0, "1969-01-01T00:00:00.000000Z"},
      {253402300799, 0, "9999-12-31T23:59:59.000000Z"},
      {253402300800, 0, "+10000-01-01T00:00:00.000000Z"},
      {-62135596800, 0, "0001-01-01T00:00:00.000000Z"},
      {-62167219200, 0, "0000-01-01T00:00:00.000000Z"},
      {-62167219201, 0, "-0001-12-31T23:59:59.000000Z"},
      {-62198755200, 0, "-0001-01-01T00:00:00.000000Z"},
  };
  // The seconds value is streamed on failure to tell the cases apart.
  for (const auto& c : cases) {
    EXPECT_EQ(timestamp(c.seconds, c.nanoseconds), c.text) << c.seconds;
  }
}

// Only BEL, BS, FF, ESC, DEL and 0xC2 followed by 0x80..0x9F are rewritten; the other cases hold
// bytes that must pass through: tab, LF, CR, other C0 controls, 0xC2 followed by 0xA0, and a
// three-byte sequence.
TEST(LineFormatTest, Escaping) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"keys/\x1b[31m.key", "keys/\\x1b[31m.key"},
      {"\x07\x08\x0c\x7f", "\\x07\\x08\\x0c\\x7f"},
      {"tab\tlf\ncr\r", "tab\tlf\ncr\r"},  // unchanged
      {"\x01\x1f", "\x01\x1f"},            // other C0 controls unchanged
      {"\xC2\x80\xC2\x9b\xC2\x9f", "\\u{80}\\u{9b}\\u{9f}"},
      {"\xC2\xA0\xC3\xA9", "\xC2\xA0\xC3\xA9"},
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    std::string out;
    append_escaped(out, c.in);
    EXPECT_EQ(out, c.out) << c.in;
  }
}

// The plain line has two spaces before WARN because the level text is padded to five characters.
TEST(LineFormatTest, WholeLinePlainAndStyled) {
  const std::string message =
      "Keypair file keys/node.key has insecure permissions (mode 644). Consider: chmod "
      "600 "
      "keys/node.key";
  const Timestamp time{1748766605, 123456000};
  std::string plain;
  append_line(plain, time, LogLevel::Warn, "generate_registration_data", message, false);
  EXPECT_EQ(plain, "2025-06-01T08:30:05.123456Z  WARN generate_registration_data: " +
                       message + "\n");

  std::string styled;
  append_line(styled, time, LogLevel::Warn, "generate_registration_data", message, true);
  // When styled, the target and its colon each get their own dim and reset pair.
  EXPECT_EQ(styled,
            "\x1b[2m2025-06-01T08:30:05.123456Z\x1b[0m \x1b[33m WARN\x1b[0m "
            "\x1b[2mgenerate_registration_data\x1b[0m\x1b[2m:\x1b[0m " +
                message + "\n");

  // Each level's colour sequence must sit right before its padded text, followed by a reset and a
  // space.
  const struct {
    LogLevel level;
    const char* text;
  } levels[] = {{LogLevel::Trace, "\x1b[35mTRACE"},
                {LogLevel::Debug, "\x1b[34mDEBUG"},
                {LogLevel::Info, "\x1b[32m INFO"},
                {LogLevel::Warn, "\x1b[33m WARN"},
                {LogLevel::Error, "\x1b[31mERROR"}};
  for (const auto& l : levels) {
    std::string line;
    append_line(line, {0, 0}, l.level, "t", "m", true);
    // The leading space ties the match to the level field rather than to another part of the line.
    EXPECT_NE(line.find(std::string(" ") + l.text + "\x1b[0m "), std::string::npos)
        << l.text;
  }
}

}  // namespace
}  // namespace veska::diagnostics
