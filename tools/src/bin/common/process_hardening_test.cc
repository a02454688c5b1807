// SPDX-License-Identifier: Apache-2.0
#include "bin/common/process_hardening.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace veska::bin {
namespace {

TEST(ProcessHardeningTest, NoCoreDumpsAfterwards) {
  // In a child, so the test process itself stays dumpable.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    forbid_core_dumps();
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    const bool ok = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 && core.rlim_cur == 0 &&
                    core.rlim_max == 0;
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace veska::bin
