// SPDX-License-Identifier: Apache-2.0
#include "registration/sodium_init.h"

#include <sodium.h>

#include <cstdlib>

namespace veska::registration {

void ensure_sodium_initialised() {
  static const bool initialised = [] {
    // sodium_init fails only when the system's random source is unusable;
    // nothing here needs randomness, but a broken library must not go on.
    if (sodium_init() < 0) std::abort();
    return true;
  }();
  (void)initialised;
}

}  // namespace veska::registration
