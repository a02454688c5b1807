// SPDX-License-Identifier: Apache-2.0
// Process-wide protections for a program that holds a secret key.
#pragma once

namespace veska::bin {

// Makes the process non-dumpable and sets its core-file limit to 0, so no
// core file or ptrace attach by another user can expose the key. Call before
// the key is read. Failures are ignored: nothing else depends on them.
void forbid_core_dumps();

}  // namespace veska::bin
