// SPDX-License-Identifier: Apache-2.0
// Jaro similarity, used to suggest the option a mistyped name was meant to be.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace veska::command_line {

// The standard Jaro similarity of two code-point strings: 1 when both are
// empty, 0 without matches. Costs O(|a| * |b|), so a huge mistyped name
// against short option names stays cheap.
double jaro_similarity(std::span<const char32_t> a, std::span<const char32_t> b);

// The index of the candidate most similar to `name` (lossy UTF-8) with a
// similarity above 0.7; of equal ones the later. None when nothing qualifies.
std::optional<std::size_t> suggest(std::string_view name,
                                   std::span<const std::string_view> candidates);

}  // namespace veska::command_line
