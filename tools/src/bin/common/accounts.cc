// SPDX-License-Identifier: Apache-2.0
#include "bin/common/accounts.h"

#include <string>

namespace veska::bin {

// The family address is parsed first and its failure returned at once, so the child is only
// checked once the family is valid. Each message names its side and the parser's bare error name.
std::expected<Accounts, base::ErrorValue> decode_accounts(std::string_view family,
                                                          std::string_view child) {
  using registration::address_error_name;
  const auto family_id = registration::parse_account_address(family);
  if (!family_id) {
    return std::unexpected(base::ErrorValue::from_message(
        "invalid family SS58: " + std::string(address_error_name(family_id.error()))));
  }
  const auto child_id = registration::parse_account_address(child);
  if (!child_id) {
    return std::unexpected(base::ErrorValue::from_message(
        "invalid child SS58: " + std::string(address_error_name(child_id.error()))));
  }
  return Accounts{*family_id, *child_id};
}

}  // namespace veska::bin
