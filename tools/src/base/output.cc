// SPDX-License-Identifier: Apache-2.0
#include "base/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "base/utf8.h"

namespace veska::base {

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;  // no progress: report rather than spin
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

std::string os_error_text(int code) {
  char buffer[256];
  // The GNU form returns either `buffer` or a static string.
  const char* description = ::strerror_r(code, buffer, sizeof buffer);
  std::string text = lossy_utf8(description);
  text += " (os error ";
  text += std::to_string(code);
  text += ')';
  return text;
}

int write_stdout(std::string_view text) {
  static std::mutex stdout_lock;
  const std::lock_guard<std::mutex> hold(stdout_lock);
  return write_all(STDOUT_FILENO, text);
}

}  // namespace veska::base
