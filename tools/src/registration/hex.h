// Hexadecimal rendering of public byte strings for the tool's output.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace veska::registration {

// "0x" followed by two lowercase hexadecimal digits per byte, high four bits
// first.
std::string to_prefixed_hex(std::span<const std::uint8_t> bytes);

}  // namespace veska::registration
