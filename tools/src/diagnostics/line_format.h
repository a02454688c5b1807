// SPDX-License-Identifier: Apache-2.0
// The written form of an event: one line of timestamp, level, target and
// escaped message, optionally styled with ANSI sequences.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "diagnostics/log.h"

namespace veska::diagnostics {

// Wall-clock time since the Unix epoch; nanoseconds in [0, 1e9).
struct Timestamp {
  std::int64_t seconds;
  std::uint32_t nanoseconds;
};

// The current wall-clock time.
Timestamp now();

// Appends e.g. "2025-06-01T08:30:05.123456Z": UTC, proleptic Gregorian,
// microseconds truncated; years after 9999 get "+", years before 0 their
// sign and at least four digits.
void append_timestamp(std::string& out, Timestamp time);

// Appends `message` with BEL, BS, FF, ESC and DEL written as "\xNN" and
// U+0080..U+009F as "\u{NN}"; everything else unchanged.
void append_escaped(std::string& out, std::string_view message);

// Appends the whole line, LF included.
void append_line(std::string& out, Timestamp time, LogLevel level,
                 std::string_view target, std::string_view message, bool styled);

}  // namespace veska::diagnostics
