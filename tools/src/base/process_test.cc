// SPDX-License-Identifier: Apache-2.0
#include "base/process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <new>
#include <stdexcept>
#include <string>

namespace veska::base {
namespace {

// Runs `body` in a child after prepare_process; its status and standard
// error.
template <typename Body>
std::pair<int, std::string> in_child(Body body) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    prepare_process();
    body();
    _exit(0);
  }
  close(fds[1]);
  std::string err;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) err.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), err};
}

[[noreturn]] void fail(bool memory) {
  if (memory) throw std::bad_alloc();
  throw std::runtime_error("x");
}

// As a destructor or a move might: the exception cannot leave, so it ends
// the process through the terminate handler.
void throws_where_nothing_may(bool memory) noexcept {
  void (*volatile failing)(bool) = fail;
  failing(memory);
}

TEST(ProcessTest, AnExceptionNothingCatchesIsAFatalFailure) {
  EXPECT_EQ(in_child([] { throws_where_nothing_may(true); }),
            std::make_pair(101, std::string("fatal: memory allocation failed\n")));
  EXPECT_EQ(in_child([] { throws_where_nothing_may(false); }),
            std::make_pair(101, std::string("fatal: unexpected failure\n")));
}

TEST(ProcessTest, RunMainTurnsAFailedAllocationIntoAFatalFailure) {
  EXPECT_EQ(in_child([] { run_main([]() -> int { throw std::bad_alloc(); }); }),
            std::make_pair(101, std::string("fatal: memory allocation failed\n")));
  EXPECT_EQ(in_child([] { run_main([] { return 7; }); }),
            std::make_pair(7, std::string()));
}

}  // namespace
}  // namespace veska::base
