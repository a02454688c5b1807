// SPDX-License-Identifier: Apache-2.0
#include "base/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <new>

#include "base/output.h"

namespace veska::base {

namespace {

// Rethrows the captured exception only to learn its type: a std::bad_alloc gives true, anything
// else gives false.
bool is_out_of_memory(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    return false;
  }
}

// The terminate handler installed by prepare_process; with no current exception, as when terminate
// is called directly, the report is "unexpected failure".
[[noreturn]] void on_uncaught_exception() {
  const std::exception_ptr failure = std::current_exception();
  const bool out_of_memory = failure && is_out_of_memory(failure);
  // Nothing is unwound here, so the process ends at once.
  const std::string_view what = out_of_memory ? kOutOfMemory : "unexpected failure";
  (void)write_all(STDERR_FILENO, "fatal: ");
  (void)write_all(STDERR_FILENO, what);
  (void)write_all(STDERR_FILENO, "\n");
  // Status 101 is the same as exit_fatal's, so both fatal paths look alike from outside.
  _exit(101);
}

}  // namespace

void prepare_process() {
  (void)std::signal(SIGPIPE, SIG_IGN);
  (void)std::signal(SIGXFSZ, SIG_IGN);
  std::set_terminate(on_uncaught_exception);
  // Descriptors are checked from 0 upward, and open takes the lowest free number, so the null
  // device usually lands exactly on the closed one.
  for (int fd = 0; fd <= 2; ++fd) {
    // Skips an open descriptor, and also one whose check fails for any reason other than EBADF.
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDWR);
    // If open already returned fd, it is left in place; otherwise it is moved onto fd. A failed
    // open leaves fd closed.
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

void end_process(int status) { std::_Exit(status); }

void exit_fatal(std::string_view message) {
  // Three writes rather than one built line: this also reports a failed
  // allocation.
  (void)write_all(STDERR_FILENO, "fatal: ");
  (void)write_all(STDERR_FILENO, message);
  (void)write_all(STDERR_FILENO, "\n");
  end_process(101);
}

}  // namespace veska::base
