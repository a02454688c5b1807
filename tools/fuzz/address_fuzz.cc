// SPDX-License-Identifier: Apache-2.0
// Address decoding: whatever parses renders and re-parses to the same account;
// whatever fails names one of the four errors; Base58 round-trips.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "registration/address.h"
#include "registration/base58.h"

using namespace veska::registration;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Whatever base58_decode accepts must re-encode to text that decodes to the same bytes; the
  // bytes are compared, not the texts.
  if (const auto decoded = base58_decode(text)) {
    const std::string encoded = base58_encode(decoded->bytes());
    const auto again = base58_decode(encoded);
    if (!again || !std::equal(again->bytes().begin(), again->bytes().end(),
                              decoded->bytes().begin(), decoded->bytes().end())) {
      std::abort();
    }
  }

  const auto account = parse_account_address(text);
  if (account) {
    const std::string shown = format_account_address(*account);
    // The formatted form must be exactly 48 characters and begin with '5'.
    if (shown.size() != 48 || shown[0] != '5') std::abort();
    const auto reparsed = parse_account_address(shown);
    if (!reparsed || *reparsed != *account) std::abort();
  } else {
    // Any error name outside these four aborts, so a new address error must be added to this list.
    const std::string_view name = address_error_name(account.error());
    if (name != "BadBase58" && name != "BadLength" && name != "InvalidChecksum" &&
        name != "InvalidPrefix") {
      std::abort();
    }
  }
  return 0;
}
