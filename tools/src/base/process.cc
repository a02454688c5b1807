// SPDX-License-Identifier: Apache-2.0
#include "base/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "base/output.h"

namespace veska::base {

void prepare_process() {
  (void)std::signal(SIGPIPE, SIG_IGN);
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

void exit_fatal(std::string_view message) {
  std::string line = "fatal: ";
  line += message;
  line += '\n';
  (void)write_all(STDERR_FILENO, line);
  std::exit(101);
}

}  // namespace veska::base
