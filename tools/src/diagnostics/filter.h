// SPDX-License-Identifier: Apache-2.0
// The log filter: directives read from the filter variable, and the decision
// whether an event of a given site is written.
//
// A directive names an optional target (matched as a byte prefix of the
// event's target), an optional span, optional field conditions and a level
// limit, e.g. "warn", "generate_registration_data=warn" or "[{message}]=info".
// Directives that name no span and no field value are static: the most
// specific one that applies to an event decides.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "diagnostics/log.h"

namespace re2 {
class RE2;
}

namespace veska::diagnostics {

// A compiled value pattern.
struct Pattern {
  std::shared_ptr<const re2::RE2> regex;
};

using FieldValue = std::variant<bool, std::uint64_t, std::int64_t, double, Pattern>;

// Texts of a directive are views into the text it was parsed from, which
// the LogFilter keeps alive.
struct FieldCondition {
  std::string_view name;
  std::optional<FieldValue> value;
};

struct FilterDirective {
  LevelLimit limit = LevelLimit::Trace;
  std::optional<std::string_view> target;
  std::optional<std::string_view> span;  // present, possibly empty, when named
  std::vector<FieldCondition> fields;

  bool is_static() const;
  bool is_span_scoped() const;
};

// The messages of a rejected piece.
inline constexpr std::string_view kInvalidDirective = "invalid filter directive";
inline constexpr std::string_view kInvalidLevel =
    "error parsing level filter: expected one of \"off\", \"error\", \"warn\", \"info\", "
    "\"debug\", \"trace\", or a number 0-5";

// What the value patterns of one filter may cost. Compiling a pattern costs
// the regex library far more than its length suggests (about 1 ms and 200 KB
// for each Unicode class such as \pL, before its own size limit applies), so
// patterns are bounded before they reach it: each is at most
// kMaxPatternBytes long, and a filter holds at most kMaxPatterns of them with
// kMaxUnicodeClasses "\p" or "\P" classes in all. A value cannot hold "}",
// so no counted repetition can expand a pattern. Numbers and booleans are
// not patterns and cost nothing.
inline constexpr std::size_t kMaxPatternBytes = 256;
inline constexpr std::size_t kMaxPatterns = 8;
inline constexpr std::size_t kMaxUnicodeClasses = 8;

struct PatternBudget {
  std::size_t patterns = kMaxPatterns;  // still allowed
  std::size_t unicode_classes = kMaxUnicodeClasses;
};

// Parses one comma-free piece; on failure gives the message to report. The
// directive's texts point into `piece`. A pattern takes its share of
// `budget` once it is compiled, whether the regex library accepts it or not.
std::expected<FilterDirective, std::string> parse_directive(std::string_view piece,
                                                            PatternBudget& budget);
// The same with a budget of its own, as for a filter of this piece alone.
std::expected<FilterDirective, std::string> parse_directive(std::string_view piece);

// A level word in any letter case, or a number 0 to 5 (0 is off, 5 trace).
std::optional<LevelLimit> parse_level(std::string_view text);

class LogFilter {
 public:
  // Builds the filter from the variable's text; a text that is not UTF-8
  // counts as empty. `notice` receives one line (LF included) for each
  // rejected piece. Without any accepted directive the filter admits errors
  // only.
  static LogFilter parse(std::string_view text,
                         const std::function<void(std::string_view)>& notice);

  // The most verbose level the filter can ever admit.
  LevelLimit max_level() const { return max_level_; }

  // The interest a site gets when it first passes the maximum-level check.
  Interest interest(const EventSite& site) const;

  // The decision for one emission of a site with interest Sometimes.
  bool admits_now(const EventSite& site) const;

  // The static directives in effect, most specific first: with a target
  // before without, longer target, more fields, then the greater target text
  // and field names. Of directives with the same target and fields only the
  // last one given is in effect.
  std::vector<FilterDirective> static_directives() const;
  std::size_t span_scoped_count() const { return span_scoped_.size(); }

 private:
  // Puts a parsed directive into its sets and updates the maxima.
  void file(FilterDirective&& directive);
  bool static_admits(const EventSite& site) const;

  // Backing storage of every directive's texts.
  std::shared_ptr<const std::string> text_;
  // The static directives in the order given. Ordering and replacement are
  // resolved when deciding: the most specific applicable directive wins, and
  // of equally specific ones (same target and fields) the later. So adding
  // costs O(1) and a decision, made once per site, O(n).
  std::vector<FilterDirective> static_;
  std::vector<FilterDirective> span_scoped_;
  LevelLimit static_max_ = LevelLimit::Off;
  LevelLimit span_max_ = LevelLimit::Off;
  bool has_value_condition_ = false;
  LevelLimit max_level_ = LevelLimit::Off;
};

}  // namespace veska::diagnostics
