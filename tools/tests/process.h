// SPDX-License-Identifier: Apache-2.0
// Runs the built program as a child process with a chosen environment and
// chosen standard streams, and collects what it wrote.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace veska::testing {

enum class Stream {
  Pipe,        // collected
  Closed,      // closed before the program starts
  DevFull,     // /dev/full: every write fails with ENOSPC
  BrokenPipe,  // a pipe whose reader has already gone
  Terminal,    // a pseudo-terminal in raw mode, collected
  File,        // a regular file, empty at the start, collected at the end
};

struct Launch {
  std::string program;            // path to execute
  std::vector<std::string> argv;  // argv[0] included; any bytes
  std::vector<std::string> env;   // "NAME=value"; nothing else is inherited
  Stream out = Stream::Pipe;
  Stream err = Stream::Pipe;
  std::optional<uid_t> uid;                   // drop to this user (and its group) first
  std::optional<rlim_t> file_size_limit;      // RLIMIT_FSIZE, in bytes
  std::optional<rlim_t> address_space_limit;  // RLIMIT_AS, in bytes
  std::optional<mode_t> umask;                // the file-creation mask
};

struct Finished {
  int status = -1;  // exit status; 128 + n for death by signal n
  std::string out;
  std::string err;
  bool could_not_drop_privileges = false;
};

// Runs the program. When VESKA_E2E_WRAPPER holds a command (an absolute
// path and its options, separated by spaces, e.g. a valgrind invocation), the
// program runs under it; argv[0] is then the program's path.
Finished launch(const Launch& launch);

// Whether programs run under VESKA_E2E_WRAPPER.
bool wrapped();

}  // namespace veska::testing
