// SPDX-License-Identifier: Apache-2.0
// The installed log: a filter, the line settings and the writers. Separate
// from installation so tests can build one with a fake clock and writers.
#pragma once

#include <functional>
#include <string_view>

#include "diagnostics/filter.h"
#include "diagnostics/line_format.h"
#include "diagnostics/log.h"

namespace veska::diagnostics {

class Logger {
 public:
  using Clock = Timestamp (*)();
  // Writes one whole line; returns 0 or errno.
  using LineWriter = std::function<int(std::string_view)>;
  // Writes a notice about the log itself (to standard error).
  using NoticeWriter = std::function<void(std::string_view)>;

  Logger(LogFilter filter, bool styled, Clock clock, LineWriter out,
         NoticeWriter notices);

  // Decides (caching the site's interest), formats and writes one event. A
  // failed write is reported through the notice writer and dropped.
  void dispatch(const EventSite& site, const MessageWriter& message) const;

  const LogFilter& filter() const { return filter_; }

 private:
  LogFilter filter_;
  bool styled_;
  Clock clock_;
  LineWriter out_;
  NoticeWriter notices_;
};

// Styling is off exactly when NO_COLOR holds a non-empty UTF-8 value.
bool styling_enabled(const char* no_color);

}  // namespace veska::diagnostics
