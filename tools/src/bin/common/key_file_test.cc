// SPDX-License-Identifier: Apache-2.0
// The real key-file access on real files.
#include "bin/common/key_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace veska::bin {
namespace {

class KeyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/grd-key-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string write(const std::string& name, std::size_t size) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << std::string(size, 'k');
    return path;
  }

  std::string dir_;
  SystemKeyFileAccess files_;
};

TEST_F(KeyFileTest, StatusFollowsSymbolicLinks) {
  const std::string key = write("key", 32);
  chmod(key.c_str(), 0640);
  const std::string link = dir_ + "/link";
  ASSERT_EQ(symlink(key.c_str(), link.c_str()), 0);
  const auto status = files_.status(link);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->size, 32u);
  EXPECT_EQ(status->mode & 0777, 0640u);
  EXPECT_EQ(files_.status(dir_ + "/none").error(), ENOENT);
}

TEST_F(KeyFileTest, ReadsAtMostOneByteMoreThanAKey) {
  KeyBytes exact;
  ASSERT_TRUE(files_.read(write("exact", 32), exact).has_value());
  EXPECT_EQ(exact.bytes().size(), 32u);

  KeyBytes big;
  ASSERT_TRUE(files_.read(write("big", 1 << 20), big).has_value());
  EXPECT_EQ(big.bytes().size(), 33u);

  KeyBytes empty;
  ASSERT_TRUE(files_.read(write("empty", 0), empty).has_value());
  EXPECT_TRUE(empty.bytes().empty());
}

TEST_F(KeyFileTest, ReadingADirectoryFails) {
  KeyBytes bytes;
  EXPECT_EQ(files_.read(dir_, bytes).error(), EISDIR);
  EXPECT_EQ(files_.read(dir_ + "/none", bytes).error(), ENOENT);
}

// A FIFO swapped in for the key must not hang the run: without a writer the
// read finds nothing, and with a silent writer it fails at once.
TEST_F(KeyFileTest, AFifoNeverBlocks) {
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  alarm(10);  // a blocked open or read ends the test by signal

  KeyBytes nothing;
  ASSERT_TRUE(files_.read(fifo, nothing).has_value());
  EXPECT_TRUE(nothing.bytes().empty());

  const int writer = ::open(fifo.c_str(), O_RDWR);  // holds the FIFO open, writes nothing
  ASSERT_GE(writer, 0);
  KeyBytes silent;
  EXPECT_EQ(files_.read(fifo, silent).error(), EAGAIN);
  ::close(writer);
  alarm(0);
}

TEST(KeyBytesTest, ReleasedStorageHoldsZeros) {
  alignas(KeyBytes) unsigned char storage[sizeof(KeyBytes)];
  auto* bytes = new (storage) KeyBytes();
  std::fill(bytes->storage().begin(), bytes->storage().end(), 0xAA);
  const auto offset = static_cast<std::size_t>(
      reinterpret_cast<unsigned char*>(bytes->storage().data()) - storage);
  bytes->~KeyBytes();
  for (std::size_t i = 0; i < 33; ++i) EXPECT_EQ(storage[offset + i], 0) << i;
}

}  // namespace
}  // namespace veska::bin
