// SPDX-License-Identifier: Apache-2.0
#include "process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace veska::testing {
namespace {

// The child exits with this status when setgroups, setgid or setuid fails. launch turns it into
// could_not_drop_privileges only when a uid was asked for.
constexpr int kDropFailedStatus = 125;

// The child's end of a stream and, when collected, the parent's end.
struct StreamEnds {
  int child = -1;
  int parent = -1;
};

// Every descriptor is opened with close-on-exec, so the parent's ends never reach the program.
// dup2 onto 1 and 2 in the child yields descriptors without that flag.
StreamEnds open_stream(Stream kind) {
  StreamEnds ends;
  switch (kind) {
    case Stream::Pipe: {
      int fds[2];
      // The parent reads fds[0], and the program writes into fds[1].
      if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
      ends.parent = fds[0];
      ends.child = fds[1];
      break;
    }
    // Both ends stay -1, and the child then closes the target descriptor.
    case Stream::Closed:
      break;
    case Stream::DevFull:
      // If this open fails, child is -1 and the stream behaves as Closed.
      ends.child = open("/dev/full", O_WRONLY | O_CLOEXEC);
      break;
    case Stream::BrokenPipe: {
      int fds[2];
      if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
      // With the only reader closed, every write fails with EPIPE, unless SIGPIPE ends the program
      // first.
      close(fds[0]);
      ends.child = fds[1];
      break;
    }
    case Stream::File: {
      char name[] = "/tmp/grd-stream-XXXXXX";
      ends.child = mkostemp(name, O_CLOEXEC);
      if (ends.child < 0) throw std::runtime_error("mkostemp");
      // Unlinking at once means the file disappears when both descriptors are closed.
      unlink(name);
      // The duplicate shares the child's file offset. read_back uses pread at explicit offsets, so
      // that offset does not matter.
      ends.parent = dup(ends.child);  // read back once the program has ended
      break;
    }
    case Stream::Terminal: {
      int master = -1;
      int slave = -1;
      termios raw{};
      // Raw mode stops the terminal from turning "\n" into "\r\n", so bytes arrive as the program
      // wrote them.
      cfmakeraw(&raw);
      if (openpty(&master, &slave, nullptr, &raw, nullptr) != 0) {
        throw std::runtime_error("openpty");
      }
      // openpty does not set close-on-exec, so it is set here to keep the master out of the
      // program.
      fcntl(master, F_SETFD, FD_CLOEXEC);
      fcntl(slave, F_SETFD, FD_CLOEXEC);
      ends.parent = master;
      ends.child = slave;
      break;
    }
  }
  return ends;
}

// Reads both descriptors until each reaches end of file. poll ignores a negative descriptor, and
// open_count counts only the valid ones.
void collect(int out_fd, int err_fd, std::string& out, std::string& err) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open_count = (out_fd >= 0) + (err_fd >= 0);
  while (open_count > 0) {
    // A 10-second stretch with nothing ready, or a poll error, ends collection with what has
    // arrived so far.
    if (poll(fds, 2, 10000) <= 0) break;
    for (int i = 0; i < 2; ++i) {
      // At end of file, revents may hold only POLLHUP. read then returns 0 and the descriptor is
      // closed below.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // End of file, or EIO once a terminal's last writer has gone.
        close(fds[i].fd);
        // poll ignores the descriptor from now on.
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

}  // namespace

namespace {

// The wrapper command, empty when none is set.
std::string wrapper_command() {
  const char* wrapper = std::getenv("VESKA_E2E_WRAPPER");
  return wrapper != nullptr ? std::string(wrapper) : std::string();
}

}  // namespace

// True whenever VESKA_E2E_WRAPPER is set and non-empty.
bool wrapped() { return !wrapper_command().empty(); }

Finished launch(const Launch& original) {
  Launch launch_spec = original;
  // The wrapper is split on whitespace. For example, wrapper "/opt/w -q", program P and argv {"x",
  // "--help"} become program "/opt/w" with argv {"/opt/w", "-q", P, "--help"}.
  if (const std::string wrapper = wrapper_command(); !wrapper.empty()) {
    std::vector<std::string> command;
    std::istringstream words(wrapper);
    for (std::string word; words >> word;) command.push_back(word);
    command.push_back(launch_spec.program);
    // The original argv[0] is dropped, because P now takes its place.
    command.insert(command.end(),
                   launch_spec.argv.begin() + (launch_spec.argv.empty() ? 0 : 1),
                   launch_spec.argv.end());
    launch_spec.program = command.front();
    launch_spec.argv = std::move(command);
  }
  // Both streams are opened before fork, so parent and child each hold their own ends.
  StreamEnds out = open_stream(launch_spec.out);
  StreamEnds err = open_stream(launch_spec.err);

  // The pointer arrays are built before fork, so the child needs no allocation before execve.
  std::vector<char*> argv;
  for (const auto& a : launch_spec.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> env;
  for (const auto& e : launch_spec.env) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    // Standard input is always /dev/null. Status 126 reports that /dev/null could not be opened.
    const int null_in = open("/dev/null", O_RDONLY);
    if (null_in < 0) _exit(126);
    dup2(null_in, 0);
    // A negative descriptor closes the target. This is how Closed streams, and a failed /dev/full
    // open, reach the program.
    auto place = [](int fd, int target) {
      if (fd < 0) {
        close(target);
      } else {
        dup2(fd, target);
      }
    };
    place(out.child, 1);
    place(err.child, 2);
    // The soft and hard values are set alike, so the program cannot raise the limit again.
    auto limit = [](int resource, std::optional<rlim_t> bytes) {
      if (!bytes) return;
      const rlimit value = {*bytes, *bytes};
      if (setrlimit(resource, &value) != 0) _exit(126);
    };
    limit(RLIMIT_FSIZE, launch_spec.file_size_limit);
    limit(RLIMIT_AS, launch_spec.address_space_limit);
    if (launch_spec.umask) ::umask(*launch_spec.umask);
    if (launch_spec.uid) {
      // setgroups must come while still privileged, and setgid before setuid, since after setuid
      // the group can no longer change. The group number is taken equal to the uid.
      if (setgroups(0, nullptr) != 0 || setgid(*launch_spec.uid) != 0 ||
          setuid(*launch_spec.uid) != 0) {
        _exit(kDropFailedStatus);
      }
    }
    // The program gets exactly the given environment. Status 127 means execve itself failed.
    execve(launch_spec.program.c_str(), argv.data(), env.data());
    _exit(127);
  }

  // The parent closes the child's ends, so end of file arrives once the program and its
  // descendants have closed theirs.
  if (out.child >= 0) close(out.child);
  if (err.child >= 0) close(err.child);
  Finished finished;
  // File streams are not polled, since a regular file would read as empty at once. They are read
  // back after the wait.
  auto streamed = [](Stream kind, int fd) { return kind == Stream::File ? -1 : fd; };
  collect(streamed(launch_spec.out, out.parent), streamed(launch_spec.err, err.parent),
          finished.out, finished.err);
  int status = 0;
  // waitpid is retried when a signal interrupts it.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  auto read_back = [](Stream kind, int fd, std::string& sink) {
    if (kind != Stream::File) return;
    char buffer[4096];
    off_t offset = 0;
    // Reads from offset 0 until pread returns 0 or an error.
    for (ssize_t n; (n = pread(fd, buffer, sizeof buffer, offset)) > 0; offset += n) {
      sink.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
  };
  read_back(launch_spec.out, out.parent, finished.out);
  read_back(launch_spec.err, err.parent, finished.err);
  if (WIFEXITED(status)) {
    finished.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    // Death by signal n is reported as 128 + n; SIGKILL, for instance, gives 137.
    finished.status = 128 + WTERMSIG(status);
  }
  // Only a run that asked for a uid can report a failed drop.
  finished.could_not_drop_privileges =
      launch_spec.uid && finished.status == kDropFailedStatus;
  return finished;
}

}  // namespace veska::testing
