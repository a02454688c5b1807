// SPDX-License-Identifier: Apache-2.0
// How generate_registration_data and verify_registration_data decode the
// two account addresses, with the texts of their errors.
#pragma once

#include <expected>
#include <string_view>

#include "base/error_value.h"
#include "registration/address.h"

namespace veska::bin {

struct Accounts {
  registration::AccountId family;
  registration::AccountId child;
};

// Decodes the family address, then the child address. The first failure is
// "invalid family SS58: {error}" or "invalid child SS58: {error}", the error
// by its bare name.
std::expected<Accounts, base::ErrorValue> decode_accounts(std::string_view family,
                                                          std::string_view child);

}  // namespace veska::bin
