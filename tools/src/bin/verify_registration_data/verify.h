// SPDX-License-Identifier: Apache-2.0
// The check: decode both accounts and the hex values, rebuild the 121-byte
// registration message and verify the signature over it.
#pragma once

#include <expected>

#include "base/error_value.h"
#include "bin/verify_registration_data/args.h"

namespace veska::verify_registration_data {

// Succeeds exactly when the signature verifies; otherwise the first failure.
std::expected<void, base::ErrorValue> verify_registration(const Args& args);

}  // namespace veska::verify_registration_data
