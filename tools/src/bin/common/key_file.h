// SPDX-License-Identifier: Apache-2.0
// Access to the node key file: its status and a bounded read into storage
// that is wiped when released. An interface, so tests can fake the file.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>

namespace veska::bin {

struct FileStatus {
  std::uint64_t size;
  std::uint32_t mode;
};

// Holds up to kCapacity bytes read from the key file; locked in memory where
// the system allows, wiped on release. One byte more than a key, so an
// oversized file is still seen as oversized.
class KeyBytes {
 public:
  static constexpr std::size_t kCapacity = 33;

  KeyBytes();
  KeyBytes(const KeyBytes&) = delete;
  KeyBytes& operator=(const KeyBytes&) = delete;
  ~KeyBytes();

  std::span<const std::uint8_t> bytes() const { return {data_.data(), size_}; }
  std::span<std::uint8_t> storage() { return data_; }
  void set_size(std::size_t size) { size_ = size; }

 private:
  std::array<std::uint8_t, kCapacity> data_{};
  std::size_t size_ = 0;
};

class KeyFileAccess {
 public:
  virtual ~KeyFileAccess() = default;
  // The status of `path`, following symbolic links; errno on failure.
  virtual std::expected<FileStatus, int> status(const std::string& path) = 0;
  // Opens `path` afresh and reads up to KeyBytes::kCapacity bytes into
  // `out`; errno on failure.
  virtual std::expected<void, int> read(const std::string& path, KeyBytes& out) = 0;
};

// The real file system.
class SystemKeyFileAccess : public KeyFileAccess {
 public:
  std::expected<FileStatus, int> status(const std::string& path) override;
  std::expected<void, int> read(const std::string& path, KeyBytes& out) override;
};

}  // namespace veska::bin
