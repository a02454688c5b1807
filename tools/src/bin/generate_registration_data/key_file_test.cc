// SPDX-License-Identifier: Apache-2.0
// The real key-file access on real files.
#include "bin/generate_registration_data/key_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace veska::generate_registration_data {
namespace {

// Each test gets a fresh folder from mkdtemp, which TearDown removes with everything in it.
class KeyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/grd-key-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  // A file of size bytes, all 'k'; only the size matters to the reader.
  std::string write(const std::string& name, std::size_t size) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << std::string(size, 'k');
    return path;
  }

  std::string dir_;
  // The system-backed access under test, reading real files.
  SystemKeyFileAccess files_;
};

TEST_F(KeyFileTest, StatusFollowsSymbolicLinks) {
  const std::string key = write("key", 32);
  chmod(key.c_str(), 0640);
  const std::string link = dir_ + "/link";
  ASSERT_EQ(symlink(key.c_str(), link.c_str()), 0);
  // Status is taken through the link, so size and permission bits are those of the target.
  const auto status = files_.status(link);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->size, 32u);
  EXPECT_EQ(status->mode & 0777, 0640u);
  // A missing path comes back as the error value ENOENT, not as an exception.
  EXPECT_EQ(files_.status(dir_ + "/none").error(), ENOENT);
}

// Reading stops at KeyBytes::kCapacity: a 1 MiB file fills the buffer and still succeeds, leaving
// the size check to the caller, and an empty file succeeds with no bytes.
TEST_F(KeyFileTest, ReadsAtMostOneByteMoreThanAKey) {
  KeyBytes exact;
  ASSERT_TRUE(files_.read(write("exact", 32), exact).has_value());
  EXPECT_EQ(exact.bytes().size(), 32u);

  KeyBytes big;
  ASSERT_TRUE(files_.read(write("big", 1 << 20), big).has_value());
  EXPECT_EQ(big.bytes().size(), KeyBytes::kCapacity);

  KeyBytes empty;
  ASSERT_TRUE(files_.read(write("empty", 0), empty).has_value());
  EXPECT_TRUE(empty.bytes().empty());
}

TEST_F(KeyFileTest, ReadingADirectoryFails) {
  KeyBytes bytes;
  // A folder gives EISDIR and a missing path ENOENT.
  EXPECT_EQ(files_.read(dir_, bytes).error(), EISDIR);
  EXPECT_EQ(files_.read(dir_ + "/none", bytes).error(), ENOENT);
}

TEST(KeyBytesTest, ReleasedStorageHoldsZeros) {
  alignas(KeyBytes) unsigned char storage[sizeof(KeyBytes)];
  // Placement new in a raw buffer keeps the memory readable after the destructor has run.
  auto* bytes = new (storage) KeyBytes();
  std::fill(bytes->storage().begin(), bytes->storage().end(), 0xAA);
  // Where the key storage sits inside the object, so the check looks at exactly those bytes.
  const auto offset = static_cast<std::size_t>(
      reinterpret_cast<unsigned char*>(bytes->storage().data()) - storage);
  bytes->~KeyBytes();
  // Every byte of the storage, first filled with 0xAA, must read zero once the object is
  // destroyed.
  for (std::size_t i = 0; i < KeyBytes::kCapacity; ++i) EXPECT_EQ(storage[offset + i], 0);
}

}  // namespace
}  // namespace veska::generate_registration_data
