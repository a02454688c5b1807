// SPDX-License-Identifier: Apache-2.0
// One-time libsodium start-up, which picks the fastest implementations for
// this processor. Every function that calls libsodium calls this first.
#pragma once

namespace veska::registration {

void ensure_sodium_initialised();

}  // namespace veska::registration
