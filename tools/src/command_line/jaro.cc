// SPDX-License-Identifier: Apache-2.0
#include "command_line/jaro.h"

#include <algorithm>
#include <bitset>
#include <vector>

#include "base/utf8.h"

namespace veska::command_line {

// Jaro similarity: matches within a window, then half the out-of-order matches count as
// transpositions.
double jaro_similarity(std::span<const char32_t> a, std::span<const char32_t> b) {
  if (a.empty() && b.empty()) return 1.0;
  if (a.empty() || b.empty()) return 0.0;
  const std::size_t longer = std::max(a.size(), b.size());
  // Half the longer length minus one, floored at zero: lengths 6 and 6 give 2, and length 1 gives
  // 0, which allows only same-position matches.
  const std::size_t window = longer / 2 > 0 ? longer / 2 - 1 : 0;

  // Characters of `a` that do not occur in `b` at all are skipped after one
  // look-up, so a huge mistyped name costs O(|a|) plus the matches' scans.
  std::bitset<256> in_b;
  // Code points below 256 get an exact presence bit; wider ones only set a flag, so a wide
  // character in `a` is scanned only when `b` has some wide character.
  bool b_has_wide = false;
  for (const char32_t c : b) {
    if (c < 256) {
      in_b.set(c);
    } else {
      b_has_wide = true;
    }
  }

  std::vector<bool> b_matched(b.size(), false);
  std::vector<char32_t> a_matches;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] < 256 ? !in_b.test(a[i]) : !b_has_wide) continue;
    // Once every character of `b` is matched, no later character of `a` can match.
    if (a_matches.size() == b.size()) break;  // every character of b is taken
    // The range is [i - window, i + window], clipped to `b`.
    const std::size_t low = i > window ? i - window : 0;
    const std::size_t high = std::min(b.size(), i + window + 1);
    for (std::size_t j = low; j < high; ++j) {
      // Takes the first unmatched equal character in the range, so matches keep their order.
      if (!b_matched[j] && a[i] == b[j]) {
        b_matched[j] = true;
        a_matches.push_back(a[i]);
        break;
      }
    }
  }
  const std::size_t m = a_matches.size();
  if (m == 0) return 0.0;

  // Walks the matched positions of `b` in order against `a`'s matches in order. For MARTHA against
  // MARHTA, T/H and H/T mismatch, so 2 mismatches give t = 1 and the result is (6/6 + 6/6 + 5/6)/3
  // ≈ 0.944.
  std::size_t k = 0;
  std::size_t mismatches = 0;
  for (std::size_t j = 0; j < b.size(); ++j) {
    if (!b_matched[j]) continue;
    if (b[j] != a_matches[k]) ++mismatches;
    ++k;
  }
  const std::size_t transpositions = mismatches / 2;  // half, rounded down
  const auto t = static_cast<double>(transpositions);
  const double md = static_cast<double>(m);
  return (md / static_cast<double>(a.size()) + md / static_cast<double>(b.size()) +
          (md - t) / md) /
         3.0;
}

// A candidate must score strictly above 0.7; the >= comparison lets a later candidate with an
// equal score replace an earlier one.
std::optional<std::size_t> suggest(std::string_view name,
                                   std::span<const std::string_view> candidates) {
  const std::vector<char32_t> typed = base::lossy_code_points(name);
  std::optional<std::size_t> best;
  double best_score = 0.7;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::vector<char32_t> candidate = base::lossy_code_points(candidates[i]);
    const double score = jaro_similarity(typed, candidate);
    if (score > 0.7 && (!best || score >= best_score)) {
      best = i;
      best_score = score;
    }
  }
  return best;
}

}  // namespace veska::command_line
