// SPDX-License-Identifier: Apache-2.0
#include "bin/common/process_hardening.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace veska::bin {

// Makes the process non-dumpable first, then sets both the soft and hard core limits to 0.
void forbid_core_dumps() {
  (void)prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  const rlimit none = {0, 0};
  (void)setrlimit(RLIMIT_CORE, &none);
}

}  // namespace veska::bin
