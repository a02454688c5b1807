// SPDX-License-Identifier: Apache-2.0
// The Unicode character classes the filter grammar needs, from tables
// generated out of the Unicode Character Database.
#pragma once

#include <string_view>

namespace veska::diagnostics {

bool is_alphabetic(char32_t c);
// General categories Nd, Nl and No.
bool is_numeric(char32_t c);
bool is_white_space(char32_t c);

// `text` without leading and trailing White_Space characters.
std::string_view trim_white_space(std::string_view text);

}  // namespace veska::diagnostics
