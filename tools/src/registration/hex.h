// SPDX-License-Identifier: Apache-2.0
// Hexadecimal rendering of public byte strings for the tool's output.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veska::registration {

// "0x" followed by two lowercase hexadecimal digits per byte, high four bits
// first.
std::string to_prefixed_hex(std::span<const std::uint8_t> bytes);

// Reads "0x" followed by exactly two hexadecimal digits (either case) per
// byte of `out`. Returns false, leaving `out` unspecified, otherwise.
bool parse_prefixed_hex(std::string_view text, std::span<std::uint8_t> out);

}  // namespace veska::registration
