// SPDX-License-Identifier: Apache-2.0
#include "diagnostics/line_format.h"

#include <time.h>

#include <charconv>

namespace veska::diagnostics {
namespace {

// Styled lines wrap the timestamp, the target and the colon each in their own kDim and kReset
// pair, so each styled field is closed before the next begins.
constexpr std::string_view kDim = "\x1b[2m";
constexpr std::string_view kReset = "\x1b[0m";

// Writes `value` in decimal, left-padded with '0' to at least `width` digits and never truncated:
// 5 at width 2 gives "05", and 10000 at width 4 gives "10000"; 24 chars hold any 64-bit value.
void append_padded(std::string& out, std::uint64_t value, int width) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  for (auto length = end - digits; length < width; ++length) out += '0';
  out.append(digits, end);
}

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's
// algorithm), valid for negative days too.
CivilDate civil_from_days(std::int64_t days) {
  // Trace for days = 0: days becomes 719468, era 4, day_of_era 135080, year_of_era 369,
  // day_of_year 306 and shifted_month 10, giving day 1, month 1 and year 369 + 1600 + 1 = 1970.
  days += 719468;
  // Subtracting before dividing floors the quotient for negative days, so day_of_era is never
  // negative.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto day_of_era = static_cast<std::uint64_t>(days - era * 146097);
  const std::uint64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::uint64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::uint64_t shifted_month = (5 * day_of_year + 2) / 153;
  const auto day = static_cast<unsigned>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  // Months count from March here: shifted months 0 to 9 are March to December and 10, 11 are
  // January and February, which is why those two add one to the year below.
  const auto month =
      static_cast<unsigned>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  const std::int64_t year =
      static_cast<std::int64_t>(year_of_era) + era * 400 + (month <= 2);
  return {year, month, day};
}

// Each text is five characters wide, with INFO and WARN padded on the left so messages line up; a
// value outside the enumerators falls through to ERROR.
std::string_view level_text(LogLevel level) {
  switch (level) {
    case LogLevel::Trace:
      return "TRACE";
    case LogLevel::Debug:
      return "DEBUG";
    case LogLevel::Info:
      return " INFO";
    case LogLevel::Warn:
      return " WARN";
    case LogLevel::Error:
      return "ERROR";
  }
  return "ERROR";
}

std::string_view level_colour(LogLevel level) {
  switch (level) {
    case LogLevel::Trace:
      return "\x1b[35m";
    case LogLevel::Debug:
      return "\x1b[34m";
    case LogLevel::Info:
      return "\x1b[32m";
    case LogLevel::Warn:
      return "\x1b[33m";
    case LogLevel::Error:
      return "\x1b[31m";
  }
  return "\x1b[31m";
}

}  // namespace

Timestamp now() {
  timespec ts{};
  (void)clock_gettime(CLOCK_REALTIME, &ts);  // cannot fail for this clock
  return {static_cast<std::int64_t>(ts.tv_sec), static_cast<std::uint32_t>(ts.tv_nsec)};
}

void append_timestamp(std::string& out, Timestamp time) {
  constexpr std::int64_t kSecondsPerDay = 86400;
  // Division truncates toward zero, so seconds = -1 gives days 0 and second_of_day -1, which the
  // branch turns into day -1 at second 86399, printed as 1969-12-31T23:59:59.
  std::int64_t days = time.seconds / kSecondsPerDay;
  std::int64_t second_of_day = time.seconds % kSecondsPerDay;
  if (second_of_day < 0) {
    second_of_day += kSecondsPerDay;
    --days;
  }
  const CivilDate date = civil_from_days(days);
  // Years 0 to 9999 get four digits and no sign; 10000 becomes "+10000" and -1 becomes "-0001".
  if (date.year > 9999) {
    out += '+';
    append_padded(out, static_cast<std::uint64_t>(date.year), 4);
  } else if (date.year >= 0) {
    append_padded(out, static_cast<std::uint64_t>(date.year), 4);
  } else {
    out += '-';
    append_padded(out, static_cast<std::uint64_t>(-date.year), 4);
  }
  out += '-';
  append_padded(out, date.month, 2);
  out += '-';
  append_padded(out, date.day, 2);
  out += 'T';
  append_padded(out, static_cast<std::uint64_t>(second_of_day / 3600), 2);
  out += ':';
  append_padded(out, static_cast<std::uint64_t>(second_of_day / 60 % 60), 2);
  out += ':';
  append_padded(out, static_cast<std::uint64_t>(second_of_day % 60), 2);
  out += '.';
  // Truncates to microseconds: 123456789 ns gives 123456.
  append_padded(out, time.nanoseconds / 1000, 6);
  out += 'Z';
}

void append_escaped(std::string& out, std::string_view message) {
  constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < message.size(); ++i) {
    const auto c = static_cast<unsigned char>(message[i]);
    // Each listed byte becomes a two-digit lowercase hex escape, so ESC is written as "\x1b".
    if (c == 0x07 || c == 0x08 || c == 0x0C || c == 0x1B || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (c == 0xC2 && i + 1 < message.size() &&
               static_cast<unsigned char>(message[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(message[i + 1]) <= 0x9F) {
      // U+0080..U+009F: the second byte is the code point itself.
      const auto code = static_cast<unsigned char>(message[++i]);
      // The pre-increment of i above consumes the second byte, so the two-byte pair is replaced as
      // a whole.
      out += "\\u{";
      out += kHex[code >> 4];
      out += kHex[code & 15];
      out += '}';
    } else {
      // All other bytes are copied unchanged, including tab, LF, CR, other C0 controls and invalid
      // UTF-8; a 0xC2 at the very end is copied too.
      out += static_cast<char>(c);
    }
  }
}

// Appends to `out` without clearing it, in the order timestamp, level, target with colon, escaped
// message and LF; plain Warn gives "...Z  WARN tool: msg".
void append_line(std::string& out, Timestamp time, LogLevel level,
                 std::string_view target, std::string_view message, bool styled) {
  if (styled) out += kDim;
  append_timestamp(out, time);
  if (styled) out += kReset;
  out += ' ';
  if (styled) out += level_colour(level);
  out += level_text(level);
  if (styled) out += kReset;
  out += ' ';
  if (styled) {
    out += kDim;
    out += target;
    out += kReset;
    out += kDim;
    out += ':';
    out += kReset;
  } else {
    out += target;
    out += ':';
  }
  out += ' ';
  append_escaped(out, message);
  out += '\n';
}

}  // namespace veska::diagnostics
