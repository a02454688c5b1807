// SPDX-License-Identifier: Apache-2.0
// Whole-text writes to file descriptors, operating-system error texts, and
// the process's standard output, shared by the result and the log lines.
#pragma once

#include <string>
#include <string_view>

namespace veska::base {

// Writes all of `bytes` to `fd`, retrying after interruptions and short
// writes. Returns 0, or the errno of the failed write.
int write_all(int fd, std::string_view bytes);

// "{description} (os error {code})", the description being the system's
// message for `code` with ill-formed UTF-8 replaced.
std::string os_error_text(int code);

// Writes `text` to standard output in one write-all call, under a lock that
// every standard-output writer of the process shares, so whole lines from
// different threads never interleave. Returns 0 or the errno.
int write_stdout(std::string_view text);

}  // namespace veska::base
