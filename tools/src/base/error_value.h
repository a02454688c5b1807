// SPDX-License-Identifier: Apache-2.0
// Error values of the run: a message, an optional chain of causes and an
// optional stack trace; made by a failing stage, rendered once by the entry.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veska::base {

// Captures a stack trace when error_switches() says so.
class ErrorValue {
 public:
  // An error with no cause.
  static ErrorValue from_message(std::string message);
  // An error whose cause is the operating-system error `code`.
  static ErrorValue with_os_cause(std::string context, int code);

  const std::string& message() const { return message_; }
  const std::vector<std::string>& causes() const { return causes_; }
  const std::optional<std::string>& backtrace() const { return backtrace_; }

 private:
  ErrorValue(std::string message, std::vector<std::string> causes);

  std::string message_;
  std::vector<std::string> causes_;  // direct cause first
  std::optional<std::string> backtrace_;
};

// The error report: "Error: ", the message, the cause block, the trace
// block, and a final LF.
std::string render_error_report(const std::string& message,
                                const std::vector<std::string>& causes,
                                const std::optional<std::string>& backtrace);
std::string render_error_report(const ErrorValue& error);

}  // namespace veska::base
