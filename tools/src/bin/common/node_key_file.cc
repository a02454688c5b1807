// SPDX-License-Identifier: Apache-2.0
#include "bin/common/node_key_file.h"

#include <charconv>

#include "base/utf8.h"

namespace veska::bin {
namespace {

// Only the permission bits are shown, so file-type, setuid, setgid and sticky bits never reach the
// warning.
constexpr std::uint32_t kPermissionBits = 0777;
// Any read, write or execute bit for group or others counts as insecure.
constexpr std::uint32_t kGroupAndOtherBits = 0077;

// Base-8 digits with no leading zero: 0644 gives "644" and 044 gives "44". Twelve chars hold the
// 11 digits of any 32-bit value.
std::string octal(std::uint32_t value) {
  char buffer[12];
  const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value, 8);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string permission_warning(std::string_view path, std::uint32_t mode) {
  std::string text = "Keypair file ";
  text += path;
  text += " has insecure permissions (mode ";
  text += octal(mode & kPermissionBits);
  text += "). Consider: chmod 600 ";
  text += path;
  return text;
}

std::expected<registration::NodeKeypair, base::ErrorValue> load_node_keypair(
    const std::string& path, KeyFileAccess& files,
    const diagnostics::EventSite& warning_site, bool record_location) {
  using base::ErrorValue;
  // Messages show the path with U+FFFD for bytes that are not UTF-8, but the raw path is what gets
  // opened.
  const std::string shown_path = base::lossy_utf8(path);
  const auto status = files.status(path);
  if (!status) {
    return std::unexpected(
        ErrorValue::with_os_cause("stat keypair: " + shown_path, status.error()));
  }
  // The size is checked from the status before any read, and the error reports the size found.
  if (status->size != registration::kNodeSecretKeySize) {
    return std::unexpected(
        ErrorValue::from_message("Keypair file must be exactly 32 bytes, got " +
                                 std::to_string(status->size) + " bytes"));
  }
  if ((status->mode & kGroupAndOtherBits) != 0) {
    // Only a warning is emitted; loading goes on.
    diagnostics::emit_event(warning_site, [&](std::string& out) {
      out += permission_warning(shown_path, status->mode);
    });
  }

  // The file is opened afresh; if it changed since the status, the bytes
  // actually read decide.
  KeyBytes key_bytes;
  if (const auto read = files.read(path, key_bytes); !read) {
    return std::unexpected(
        ErrorValue::with_os_cause("read keypair: " + shown_path, read.error()));
  }
  // The file may have changed since the status check, so the bytes actually read decide here.
  // key_bytes is wiped when this function returns.
  auto keypair = registration::derive_node_keypair(key_bytes.bytes(), record_location);
  if (!keypair) {
    return std::unexpected(
        ErrorValue::from_message("invalid keypair: " + keypair.error().report()));
  }
  return std::move(*keypair);
}

}  // namespace veska::bin
