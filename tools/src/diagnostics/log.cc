// SPDX-License-Identifier: Apache-2.0
#include "diagnostics/log.h"

#include <unistd.h>

#include <cstdlib>

#include "base/output.h"
#include "base/utf8.h"
#include "diagnostics/logger.h"

namespace veska::diagnostics {
namespace {

constexpr std::string_view kNoticeTag = "[veska-diagnostics]";

std::atomic<bool> installed{false};
std::atomic<const Logger*> installed_logger{nullptr};

// Lines are formatted into a buffer per thread; a nested emission on the
// same thread (while the buffer is in use) gets a fresh one.
struct LineBuffers {
  std::string line;
  std::string message;
  bool in_use = false;
};

}  // namespace

namespace detail {

constinit std::atomic<LevelLimit> max_level{LevelLimit::Off};

void dispatch(const EventSite& site, const MessageWriter& message) {
  // Without an installed log there is nowhere to write: the event is dropped.
  if (const Logger* logger = installed_logger.load(std::memory_order_acquire)) {
    logger->dispatch(site, message);
  }
}

}  // namespace detail

Logger::Logger(LogFilter filter, bool styled, Clock clock, LineWriter out,
               NoticeWriter notices)
    : filter_(std::move(filter)),
      styled_(styled),
      clock_(clock),
      out_(std::move(out)),
      notices_(std::move(notices)) {}

void Logger::dispatch(const EventSite& site, const MessageWriter& message) const {
  Interest interest = site.interest.load(std::memory_order_acquire);
  if (interest == Interest::Undecided) {
    interest = filter_.interest(site);
    site.interest.store(interest, std::memory_order_release);
  }
  if (interest == Interest::Never) return;
  if (interest == Interest::Sometimes && !filter_.admits_now(site)) return;

  thread_local LineBuffers shared;
  LineBuffers fresh;
  LineBuffers& buffers = shared.in_use ? fresh : shared;
  buffers.in_use = true;
  message(buffers.message);
  append_line(buffers.line, clock_(), site.level, site.target, buffers.message, styled_);
  const int error = out_(buffers.line);
  buffers.line.clear();
  buffers.message.clear();
  buffers.in_use = false;
  if (error != 0) {
    std::string notice(kNoticeTag);
    notice += " Unable to write an event to the Writer for this Subscriber! Error: ";
    notice += base::os_error_text(error);
    notice += "\n\n";
    notices_(notice);
  }
}

bool styling_enabled(const char* no_color) {
  return no_color == nullptr || *no_color == '\0' || !base::is_valid_utf8(no_color);
}

std::expected<void, InstallError> install_diagnostic_log() {
  if (installed.exchange(true, std::memory_order_acq_rel)) {
    return std::unexpected(InstallError{
        "SetGlobalDefaultError(\"a global diagnostic log has already been installed\")"});
  }
  // The notices of rejected directives go out in one write, so that even a
  // filter of thousands of bad pieces costs one system call.
  std::string rejected;
  const char* const filter_text = std::getenv("VESKA_LOG");
  LogFilter filter = LogFilter::parse(filter_text ? filter_text : "",
                                      [&](std::string_view line) { rejected += line; });
  (void)base::write_all(STDERR_FILENO, rejected);
  auto notice = [](std::string_view text) { (void)base::write_all(STDERR_FILENO, text); };
  const LevelLimit max = filter.max_level();
  // Lives until the process ends; sites may emit until then.
  const auto* logger =
      new Logger(std::move(filter), styling_enabled(std::getenv("NO_COLOR")), &now,
                 &base::write_stdout, notice);
  installed_logger.store(logger, std::memory_order_release);
  detail::max_level.store(max, std::memory_order_release);
  return {};
}

}  // namespace veska::diagnostics
