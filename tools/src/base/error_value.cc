// SPDX-License-Identifier: Apache-2.0
#include "base/error_value.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "base/error_switches.h"
#include "base/output.h"

namespace veska::base {
namespace {

// A null name gives "<unknown>"; the buffer from __cxa_demangle is released with free, and on any
// demangling failure the raw name is kept.
std::string demangled(const char* name) {
  if (name == nullptr) return "<unknown>";
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

// Carried through libbacktrace's void* data argument; frame numbers the frames in the order they
// are reported.
struct TraceBuilder {
  std::string text;
  int frame = 0;
};

// The frame number is right-aligned in four columns, so frame 7 gives "   7: " and 12 gives "  12:
// "; from 10000 on there is no padding.
int on_frame(void* data, std::uintptr_t pc, const char* file, int line,
             const char* function) {
  auto* trace = static_cast<TraceBuilder*>(data);
  std::string number = std::to_string(trace->frame++);
  trace->text.append(number.size() < 4 ? 4 - number.size() : 0, ' ');
  trace->text += number;
  trace->text += ": ";
  if (function != nullptr) {
    trace->text += demangled(function);
  } else {
    // Room for "0x", 16 hex digits and the NUL, enough for a 64-bit pc.
    char address[2 + 16 + 1];
    (void)std::snprintf(address, sizeof address, "%#zx", static_cast<std::size_t>(pc));
    trace->text += address;
  }
  trace->text += '\n';
  if (file != nullptr) {
    trace->text += "             at ";
    trace->text += file;
    trace->text += ':';
    trace->text += std::to_string(line);
    trace->text += '\n';
  }
  // Returning 0 lets libbacktrace go on to the next frame.
  return 0;
}

// libbacktrace failures are dropped; an empty result gets the placeholder below.
void on_error(void* /*data*/, const char* /*message*/, int /*code*/) {}

std::string capture_backtrace() {
  // Reads this executable's own symbols and line tables.
  static backtrace_state* state = backtrace_create_state(nullptr, 0, on_error, nullptr);
  TraceBuilder trace;
  // Skips two frames so that the capturing code itself is left out of the trace.
  if (state != nullptr) backtrace_full(state, 2, on_frame, on_error, &trace);
  if (trace.text.empty()) trace.text = "<no frames available>";
  return trace.text;
}

// Only trailing white space is removed, so leading spaces keep the frame numbers aligned.
std::string_view trim_trailing_space(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' ||
                           text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// Appends `text` line by line, the first line after `first`, later ones
// after `rest`.
void append_indented(std::string& out, std::string_view text, std::string_view first,
                     std::string_view rest) {
  bool is_first = true;
  std::size_t start = 0;
  // Each line, the first included, is preceded by LF and a prefix; an empty line still gets its
  // prefix, so "first\n\nthird" gives a middle line of four spaces.
  while (true) {
    const std::size_t end = text.find('\n', start);
    out += '\n';
    out += is_first ? first : rest;
    out += text.substr(start, end == std::string_view::npos ? end : end - start);
    if (end == std::string_view::npos) break;
    start = end + 1;
    is_first = false;
  }
}

}  // namespace

// The trace is taken when the error is made, not when it is rendered.
ErrorValue::ErrorValue(std::string message, std::vector<std::string> causes)
    : message_(std::move(message)), causes_(std::move(causes)) {
  if (error_switches().backtraces) backtrace_ = capture_backtrace();
}

ErrorValue ErrorValue::from_message(std::string message) {
  return ErrorValue(std::move(message), {});
}

ErrorValue ErrorValue::with_os_cause(std::string context, int code) {
  return ErrorValue(std::move(context), {base::os_error_text(code)});
}

std::string render_error_report(const std::string& message,
                                const std::vector<std::string>& causes,
                                const std::optional<std::string>& backtrace) {
  std::string out = "Error: ";
  out += message;
  if (!causes.empty()) {
    out += "\n\nCaused by:";
    // A single cause is indented four spaces without a number.
    if (causes.size() == 1) {
      append_indented(out, causes[0], "    ", "    ");
    } else {
      for (std::size_t i = 0; i < causes.size(); ++i) {
        // Each number is right-aligned in five columns before ": ", a 7-character label;
        // continuation lines get 7 spaces so they line up, e.g. "    0: direct" then "
        // more".
        std::string number = std::to_string(i);
        std::string label(number.size() < 5 ? 5 - number.size() : 0, ' ');
        label += number;
        label += ": ";
        append_indented(out, causes[i], label, "       ");
      }
    }
  }
  if (backtrace) {
    out += "\n\nStack backtrace:\n";
    // The message itself is copied as is, its own LFs unindented; only the trace is trimmed before
    // the final LF.
    out += trim_trailing_space(*backtrace);
  }
  out += '\n';
  return out;
}

std::string render_error_report(const ErrorValue& error) {
  return render_error_report(error.message(), error.causes(), error.backtrace());
}

}  // namespace veska::base
