// SPDX-License-Identifier: Apache-2.0
// The one rule for unsigned decimal numbers in the programs' inputs.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

namespace veska::base {

// Reads an unsigned decimal number: at most one leading "+", then ASCII
// digits, at most 2^64 - 1. On failure returns the reason for the first
// problem met from the left: "cannot parse integer from empty string",
// "invalid digit found in string" or "number too large to fit in target
// type".
std::variant<std::uint64_t, std::string_view> parse_unsigned(std::string_view text);

}  // namespace veska::base
