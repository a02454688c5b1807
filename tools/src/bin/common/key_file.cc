// SPDX-License-Identifier: Apache-2.0
#include "bin/common/key_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace veska::bin {

KeyBytes::KeyBytes() {
  // Kept out of swap where the system allows it; a refusal changes nothing.
  (void)sodium_mlock(data_.data(), data_.size());
}

KeyBytes::~KeyBytes() {
  sodium_memzero(data_.data(), data_.size());
  (void)sodium_munlock(data_.data(), data_.size());
}

std::expected<FileStatus, int> SystemKeyFileAccess::status(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::unexpected(errno);
  return FileStatus{static_cast<std::uint64_t>(st.st_size),
                    static_cast<std::uint32_t>(st.st_mode)};
}

std::expected<void, int> SystemKeyFileAccess::read(const std::string& path,
                                                   KeyBytes& out) {
  // Non-blocking, so that a FIFO or a device swapped in after the status
  // check can block neither the open nor the read; the bytes read decide.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::unexpected(errno);
  const auto storage = out.storage();
  std::size_t filled = 0;
  while (filled < storage.size()) {
    const ssize_t n = ::read(fd, storage.data() + filled, storage.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return std::unexpected(error);
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.set_size(filled);
  return {};
}

}  // namespace veska::bin
