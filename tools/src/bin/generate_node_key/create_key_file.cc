// SPDX-License-Identifier: Apache-2.0
#include "bin/generate_node_key/create_key_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "base/output.h"
#include "base/utf8.h"
#include "bin/common/key_file.h"
#include "registration/sodium_init.h"

namespace veska::generate_node_key {
namespace {

// The folder that holds `path`, whose entry must reach the disk too.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// 0 or the errno of the folder's sync.
int sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

}  // namespace

std::expected<registration::NodeId, base::ErrorValue> create_key_file(
    const std::string& path) {
  const std::string shown_path = base::lossy_utf8(path);
  bin::KeyBytes key;
  const auto storage = key.storage().first(registration::kNodeSecretKeySize);
  registration::ensure_sodium_initialised();
  randombytes_buf(storage.data(), storage.size());
  key.set_size(storage.size());

  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return std::unexpected(
        base::ErrorValue::with_os_cause("create key file: " + shown_path, errno));
  }
  // From here on the file is ours: a failed step removes it.
  int open_fd = fd;
  auto fail = [&](std::string_view step, int error) {
    if (open_fd >= 0) ::close(open_fd);
    ::unlink(path.c_str());
    return std::unexpected(base::ErrorValue::with_os_cause(
        "create key file: " + shown_path + ": " + std::string(step), error));
  };
  // The umask may have taken bits away from 0600; nothing else may add any.
  if (::fchmod(fd, 0600) != 0) return fail("set mode 600", errno);
  const auto bytes = key.bytes();
  if (const int error = base::write_all(
          fd,
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      error != 0) {
    return fail("write", error);
  }
  if (::fsync(fd) != 0) return fail("sync", errno);
  open_fd = -1;
  if (::close(fd) != 0) return fail("close", errno);
  if (const int error = sync_folder(folder_of(path)); error != 0) {
    return fail("sync folder", error);
  }

  return registration::derive_node_keypair(bytes)
      .value()
      .node_id();  // 32 bytes always do
}

}  // namespace veska::generate_node_key
