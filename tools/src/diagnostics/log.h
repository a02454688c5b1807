// SPDX-License-Identifier: Apache-2.0
// The process-wide leveled diagnostic log: event sites, the cheap check at
// each site, and installation. Installed once, first thing in the process;
// events emitted before that are dropped.
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace veska::diagnostics {

// Severity, from the most verbose to the most severe.
enum class LogLevel : std::uint8_t { Trace, Debug, Info, Warn, Error };

// A level or off. A limit admits an event whose level is at least as severe.
enum class LevelLimit : std::uint8_t { Trace, Debug, Info, Warn, Error, Off };

inline bool admits(LevelLimit limit, LogLevel level) {
  return static_cast<std::uint8_t>(level) >= static_cast<std::uint8_t>(limit);
}

// A site's cached decision, fixed by its first emission past the level check.
enum class Interest : std::uint8_t { Undecided, Never, Sometimes, Always };

// The fixed description of one place that emits events. Define each as a
// static object; its interest is cached in it for the life of the process.
struct EventSite {
  LogLevel level;
  std::string_view target;  // the emitting module's name
  std::string_view file;    // where the site stands in the source
  std::uint32_t line;
  std::span<const std::string_view> fields;
  mutable std::atomic<Interest> interest{Interest::Undecided};
};

// Writes an event's message into a buffer; called only for events written.
class MessageWriter {
 public:
  template <typename F>
  explicit MessageWriter(F& render)
      : object_(&render),
        call_([](void* object, std::string& out) { (*static_cast<F*>(object))(out); }) {}
  void operator()(std::string& out) const { call_(object_, out); }

 private:
  void* object_;
  void (*call_)(void*, std::string&);
};

namespace detail {
// The most verbose level any installed filter can admit; off until installed.
extern std::atomic<LevelLimit> max_level;
void dispatch(const EventSite& site, const MessageWriter& message);
}  // namespace detail

// Hands an event to the installed log. `render(std::string&)` appends the
// message text and runs only if the event is written. An event above the
// process maximum level costs one comparison. Never reports a failure.
template <typename Render>
inline void emit_event(const EventSite& site, Render&& render) {
  if (!admits(detail::max_level.load(std::memory_order_relaxed), site.level)) return;
  detail::dispatch(site, MessageWriter(render));
}

struct InstallError {
  std::string debug;  // a debug rendering of the failure
};

// Installs the log from the environment: VESKA_LOG (the filter) and NO_COLOR
// (styling). Writes a notice to standard error for each rejected filter
// directive. Fails when a log is already installed.
std::expected<void, InstallError> install_diagnostic_log();

}  // namespace veska::diagnostics
