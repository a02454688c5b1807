// SPDX-License-Identifier: Apache-2.0
#include "base/output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace veska::base {
namespace {

TEST(OutputTest, OsErrorTextCarriesDescriptionAndCode) {
  // Exact texts come from the system's message table.
  EXPECT_EQ(os_error_text(ENOENT), "No such file or directory (os error 2)");
  EXPECT_EQ(os_error_text(EPIPE), "Broken pipe (os error 32)");
  EXPECT_EQ(os_error_text(EACCES), "Permission denied (os error 13)");
}

TEST(OutputTest, WriteAllDeliversEverythingThroughAPipe) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string text(4000, 'x');
  // 4000 bytes fit in the pipe's buffer, so write_all can finish before anything is read; closing
  // the write end lets the read loop end.
  EXPECT_EQ(write_all(fds[1], text), 0);
  close(fds[1]);
  std::string got;
  char buffer[1024];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) got.append(buffer, n);
  close(fds[0]);
  EXPECT_EQ(got, text);
}

TEST(OutputTest, WriteAllReportsTheFailure) {
  // Every write to /dev/full fails with ENOSPC.
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EQ(write_all(full, "line\n"), ENOSPC);
  close(full);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // With the read end closed, writes fail with EPIPE; SIGPIPE is ignored meanwhile so the signal
  // does not end the test process, then restored.
  close(fds[0]);
  const auto old = signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(write_all(fds[1], "line\n"), EPIPE);
  (void)signal(SIGPIPE, old);
  close(fds[1]);
}

}  // namespace
}  // namespace veska::base
