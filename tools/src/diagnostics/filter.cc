// SPDX-License-Identifier: Apache-2.0
#include "diagnostics/filter.h"

#include <re2/re2.h>

#include <algorithm>
#include <cstdlib>

#include "base/decimal.h"
#include "base/utf8.h"
#include "diagnostics/unicode.h"

namespace veska::diagnostics {
namespace {

// Keeps the smaller enumerator; file() and parse() use it to widen a running maximum to the more
// verbose limit.
LevelLimit more_verbose(LevelLimit a, LevelLimit b) { return std::min(a, b); }

// `word` must be lowercase ASCII letters. Setting bit 0x20 maps exactly the
// letters A-Z and a-z onto a-z, so no other byte can match.
bool equals_ignoring_ascii_case(std::string_view text, std::string_view word) {
  // Unequal lengths never match, so "inf" and "infinity" are told apart.
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((text[i] | 0x20) != word[i]) return false;  // sets the ASCII lowercase bit
  }
  return true;
}

bool all_digits(std::string_view s) {
  // Empty text is not digits, so a lone sign is rejected.
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::uint64_t> parse_u64(std::string_view s) {
  // The reason for a failure is dropped; only success matters here.
  const auto parsed = base::parse_unsigned(s);
  if (const auto* value = std::get_if<std::uint64_t>(&parsed)) return *value;
  return std::nullopt;
}

std::optional<std::int64_t> parse_i64(std::string_view s) {
  // The sign is removed first; the magnitude is built unsigned against a limit of 2^63 for
  // negatives and 2^63 - 1 otherwise.
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (!all_digits(s)) return std::nullopt;
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  std::uint64_t value = 0;
  for (char c : s) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Rejects exactly when value * 10 + digit would pass the limit. For a negative at value
    // 922337203685477580, digit 8 gives (limit - 8) / 10 = 922337203685477580, allowed, reaching
    // 2^63; digit 9 gives 922337203685477579, rejected.
    if (value > (limit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  // ~value + 1 negates in unsigned arithmetic, so 2^63 becomes the minimum int64 without signed
  // overflow; conversion to a signed type is modular since C++20.
  return negative ? static_cast<std::int64_t>(~value + 1)
                  : static_cast<std::int64_t>(value);
}

// Decimal floating-point text: an optional sign, then "inf", "infinity" or
// "nan" in any case, or digits with an optional fraction and exponent.
std::optional<double> parse_float(std::string_view s) {
  std::string_view body = s;
  // The sign is stripped only for the checks; strtod below reads the original text, sign included.
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  const bool special = equals_ignoring_ascii_case(body, "inf") ||
                       equals_ignoring_ascii_case(body, "infinity") ||
                       equals_ignoring_ascii_case(body, "nan");
  if (!special) {
    std::size_t i = 0;
    auto digits = [&] {
      const std::size_t start = i;
      while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i;
      return i - start;
    };
    std::size_t mantissa = digits();
    if (i < body.size() && body[i] == '.') {
      ++i;
      mantissa += digits();
    }
    // At least one digit is needed in the integer or fraction part: ".5" and "5." pass, "." and
    // "e5" fail.
    if (mantissa == 0) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
      ++i;
      if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
      // An exponent marker needs digits after it, so "1e" and "1e+" fail.
      if (digits() == 0) return std::nullopt;
    }
    // Trailing characters fail the whole text, so strtod only ever sees a full match of this
    // grammar.
    if (i != body.size()) return std::nullopt;
  }
  // strtod needs a NUL-terminated string, which a string_view does not provide.
  const std::string copy(s);
  return std::strtod(copy.c_str(), nullptr);
}

// The "\p" and "\P" escapes of a pattern, each a Unicode class.
std::size_t unicode_classes(std::string_view pattern) {
  std::size_t count = 0;
  // Stops one before the end, so a lone trailing backslash escapes nothing. Escaped characters are
  // skipped: "\pL" counts 1, "\\p" counts 0.
  for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
    if (pattern[i] != '\\') continue;
    ++i;  // the escaped character, which may itself be a backslash
    if (pattern[i] == 'p' || pattern[i] == 'P') ++count;
  }
  return count;
}

std::expected<FieldValue, std::string> parse_value(std::string_view text,
                                                   PatternBudget& budget) {
  // Tried in order: exact "true" and "false", then unsigned, signed, floating point, and only then
  // a pattern. So "5" is unsigned, "-5" signed, "1.5" floating point and "TRUE" a pattern.
  if (text == "true") return FieldValue(true);
  if (text == "false") return FieldValue(false);
  if (const auto u = parse_u64(text)) return FieldValue(*u);
  if (const auto i = parse_i64(text)) return FieldValue(*i);
  if (const auto f = parse_float(text)) return FieldValue(*f);
  // Length and budget limits are checked before anything is compiled.
  if (text.size() > kMaxPatternBytes) {
    return std::unexpected("invalid field filter: pattern longer than " +
                           std::to_string(kMaxPatternBytes) + " bytes");
  }
  if (budget.patterns == 0) {
    return std::unexpected("invalid field filter: more than " +
                           std::to_string(kMaxPatterns) + " patterns in the filter");
  }
  const std::size_t classes = unicode_classes(text);
  if (classes > budget.unicode_classes) {
    return std::unexpected("invalid field filter: more than " +
                           std::to_string(kMaxUnicodeClasses) +
                           " Unicode classes (\\p, \\P) in the filter's patterns");
  }
  // The budget is spent before compiling, so a pattern that fails to compile still uses its share.
  --budget.patterns;
  budget.unicode_classes -= classes;
  RE2::Options options;
  // Compile errors then come back only through error(), not through the log.
  options.set_log_errors(false);
  // Shared ownership lets copies of a directive, such as the second one file() keeps, use one
  // compiled pattern.
  auto regex =
      std::make_shared<const RE2>(re2::StringPiece(text.data(), text.size()), options);
  if (!regex->ok()) return std::unexpected("invalid field filter: " + regex->error());
  return FieldValue(Pattern{std::move(regex)});
}

std::expected<FieldCondition, std::string> parse_field(std::string_view text,
                                                       PatternBudget& budget) {
  const std::size_t equals = text.find('=');
  FieldCondition field{.name = text.substr(0, equals)};
  // Without "=" the condition is the field name alone, with no value.
  if (equals == std::string_view::npos) return field;
  std::string_view value = text.substr(equals + 1);
  // For "a=b=c" the name is "a" and the value "b".
  value = value.substr(0, value.find('='));  // anything after a second "=" is ignored
  auto parsed = parse_value(value, budget);
  if (!parsed) return std::unexpected(std::move(parsed.error()));
  field.value = std::move(*parsed);
  return field;
}

// Sets the limit from the text after "="; empty means trace.
bool apply_level(FilterDirective& directive, std::string_view level) {
  if (level.empty()) return true;
  const auto limit = parse_level(level);
  // An unknown level leaves the directive unchanged and reports failure.
  if (!limit) return false;
  directive.limit = *limit;
  return true;
}

// What a directive may start with.
bool allowed_first(char32_t c) {
  // ASCII letters, digits and "-", ":", "_", "[" are allowed; beyond ASCII, any alphabetic or
  // numeric code point.
  if (c < 0x80) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == ':' || c == '_' || c == '[';
  }
  return is_alphabetic(c) || is_numeric(c);
}

std::unexpected<std::string> invalid() {
  return std::unexpected(std::string(kInvalidDirective));
}
std::unexpected<std::string> invalid_level() {
  return std::unexpected(std::string(kInvalidLevel));
}

}  // namespace

// Each call gets a fresh budget, so the limits apply to this one piece only.
std::expected<FilterDirective, std::string> parse_directive(std::string_view piece) {
  PatternBudget budget;
  return parse_directive(piece, budget);
}

std::expected<FilterDirective, std::string> parse_directive(std::string_view raw,
                                                            PatternBudget& budget) {
  FilterDirective directive;
  // Surrounding white space is trimmed; an empty piece, an invalid first character or a disallowed
  // one makes the piece invalid.
  const std::string_view piece = trim_white_space(raw);
  if (piece.empty()) return invalid();
  const auto first = base::decode_utf8_at(piece, 0);
  if (!first.valid || !allowed_first(first.code_point)) return invalid();

  std::string_view rest = piece;
  if (piece[0] != '[') {
    // Unless the piece opens with "[", the target runs to the first "=" or "[": "app=debug" and
    // "app[span]=info" both have target "app".
    const std::size_t stop = piece.find_first_of("=[");
    const std::string_view word = piece.substr(0, stop);
    if (stop == std::string_view::npos) {
      // A lone word that reads as a level, such as "info" or "3", sets a limit with no target; any
      // other lone word is a target at the initial limit.
      if (const auto limit = parse_level(word)) {
        directive.limit = *limit;
      } else {
        directive.target = word;
      }
      return directive;
    }
    directive.target = word;
    if (piece[stop] == '=') {
      // Everything after the "=" is the level, so "app=debug[x]" is an invalid level.
      if (!apply_level(directive, piece.substr(stop + 1))) return invalid_level();
      return directive;
    }
    rest = piece.substr(stop);
  }

  // The span part: "[name]", "[name{field}]" or "[{field}]".
  rest.remove_prefix(1);
  // rest now starts after the "["; the first "]" or "{" decides the form.
  const std::size_t close = rest.find_first_of("]{");
  if (close == std::string_view::npos) return invalid();
  if (rest[close] == ']') {
    // "[]" sets an empty span name, which still makes the directive span-scoped.
    directive.span = rest.substr(0, close);
    rest.remove_prefix(close + 1);
  } else {
    // "[{field}]" leaves the span unset; only a name before "{" sets it.
    if (close > 0) directive.span = rest.substr(0, close);
    rest.remove_prefix(close + 1);
    const std::size_t end = rest.find('}');
    // "{}" is invalid; only one field fits in a directive, and "]" must follow its "}".
    if (end == std::string_view::npos || end == 0) return invalid();
    const std::string_view field_text = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (rest.empty() || rest[0] != ']') return invalid();
    rest.remove_prefix(1);
    // The field is parsed only after the whole bracket is checked, so a malformed bracket spends
    // no pattern budget.
    auto field = parse_field(field_text, budget);
    if (!field) return std::unexpected(std::move(field.error()));
    directive.fields.push_back(std::move(*field));
  }
  if (rest.empty()) return directive;
  // After the bracket only nothing or "=level" may follow.
  if (rest[0] != '=') return invalid();
  if (!apply_level(directive, rest.substr(1))) return invalid_level();
  return directive;
}

bool FilterDirective::is_static() const {
  // A directive with bare field names and no span is static and span-scoped at once.
  return !span && std::none_of(fields.begin(), fields.end(), [](const FieldCondition& f) {
    return f.value.has_value();
  });
}

bool FilterDirective::is_span_scoped() const {
  return span.has_value() || !fields.empty();
}

std::optional<LevelLimit> parse_level(std::string_view text) {
  auto is = [&](std::string_view word) { return equals_ignoring_ascii_case(text, word); };
  if (is("off")) return LevelLimit::Off;
  if (is("error")) return LevelLimit::Error;
  if (is("warn")) return LevelLimit::Warn;
  if (is("info")) return LevelLimit::Info;
  if (is("debug")) return LevelLimit::Debug;
  if (is("trace")) return LevelLimit::Trace;
  // Numbers 0 to 5 map in order from off to trace; the bound check guards the index.
  static constexpr LevelLimit kNumbered[] = {LevelLimit::Off,   LevelLimit::Error,
                                             LevelLimit::Warn,  LevelLimit::Info,
                                             LevelLimit::Debug, LevelLimit::Trace};
  if (const auto n = parse_u64(text); n && *n <= 5) return kNumbered[*n];
  return std::nullopt;
}

namespace {

// Whether `a` comes before `b` in the specificity order.
bool more_specific(const FilterDirective& a, const FilterDirective& b) {
  // Order: targeted before untargeted, longer target first, more fields first, then the greater
  // target text, then field names compared in reverse. Two directives with the same target and
  // field names are equal, neither more specific.
  if (a.target.has_value() != b.target.has_value()) return a.target.has_value();
  const std::size_t a_length = a.target ? a.target->size() : 0;
  const std::size_t b_length = b.target ? b.target->size() : 0;
  if (a_length != b_length) return a_length > b_length;
  if (a.fields.size() != b.fields.size()) return a.fields.size() > b.fields.size();
  // Both targets are set or both are unset here, so this compares their texts.
  if (a.target != b.target) return a.target > b.target;
  return std::lexicographical_compare(
      b.fields.begin(), b.fields.end(), a.fields.begin(), a.fields.end(),
      [](const FieldCondition& x, const FieldCondition& y) { return x.name < y.name; });
}

bool applies(const FilterDirective& directive, const EventSite& site) {
  // A target matches by byte prefix, so "app" applies to "app::db" and also to "apple".
  if (directive.target && !site.target.starts_with(*directive.target)) return false;
  // Every field the directive names must be among the site's field names; values are not compared
  // here.
  return std::all_of(directive.fields.begin(), directive.fields.end(),
                     [&](const auto& f) {
                       return std::find(site.fields.begin(), site.fields.end(), f.name) !=
                              site.fields.end();
                     });
}

}  // namespace

void LogFilter::file(FilterDirective&& directive) {
  // Span-scoped directives widen span_max_ and record whether any field carries a value.
  if (directive.is_span_scoped()) {
    span_max_ = more_verbose(span_max_, directive.limit);
    for (const auto& f : directive.fields) has_value_condition_ |= f.value.has_value();
  }
  if (directive.is_static()) {
    // The maximum counts every static directive, also one replaced later.
    static_max_ = more_verbose(static_max_, directive.limit);
    // One naming fields is span-scoped too, and kept in both sets.
    if (directive.is_span_scoped()) span_scoped_.push_back(directive);
    // The copy above is taken before this move empties the directive.
    static_.push_back(std::move(directive));
  } else {
    span_scoped_.push_back(std::move(directive));
  }
}

LogFilter LogFilter::parse(std::string_view text,
                           const std::function<void(std::string_view)>& notice) {
  LogFilter filter;
  // Text that is not valid UTF-8 is replaced as a whole by the empty text, which leaves only the
  // default directive below.
  filter.text_ =
      std::make_shared<const std::string>(base::is_valid_utf8(text) ? text : "");
  const std::string_view all = *filter.text_;
  // Room for every piece at once: growing a long list step by step would
  // touch about twice its memory.
  filter.static_.reserve(
      static_cast<std::size_t>(std::count(all.begin(), all.end(), ',')) + 1);
  // One budget spans all pieces, so the pattern limits hold for the filter as a whole.
  PatternBudget budget;
  // The bound includes size() so the piece after the last comma is read; empty pieces from ",," or
  // a trailing comma are skipped without notice.
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t comma = all.find(',', start);
    if (comma == std::string_view::npos) comma = all.size();
    const std::string_view piece = all.substr(start, comma - start);
    start = comma + 1;
    if (piece.empty()) continue;
    auto directive = parse_directive(piece, budget);
    if (!directive) {
      std::string line = "ignoring `";
      line += piece;
      line += "`: ";
      line += directive.error();
      line += '\n';
      // Each rejected piece yields one LF-ended notice, and parsing goes on with the next piece.
      notice(line);
      continue;
    }
    filter.file(std::move(*directive));
  }
  // With no directive accepted, a single untargeted directive at error is filed.
  if (filter.static_.empty() && filter.span_scoped_.empty()) {
    filter.file(FilterDirective{.limit = LevelLimit::Error});
  }
  // Any field value condition opens the overall maximum to trace; otherwise it is the more verbose
  // of the two maxima.
  filter.max_level_ = filter.has_value_condition_
                          ? LevelLimit::Trace
                          : more_verbose(filter.static_max_, filter.span_max_);
  return filter;
}

bool LogFilter::static_admits(const EventSite& site) const {
  // Sites beyond every static limit are rejected before the search.
  if (!admits(static_max_, site.level)) return false;
  const FilterDirective* decisive = nullptr;
  for (const FilterDirective& directive : static_) {
    if (!applies(directive, site)) continue;
    // Not less specific than the best so far: more specific, or the same
    // target and fields given later, which replaces the earlier.
    if (decisive == nullptr || !more_specific(*decisive, directive))
      decisive = &directive;
  }
  // Only the chosen directive's limit counts; with no directive applying, the site is rejected.
  return decisive != nullptr && admits(decisive->limit, site.level);
}

Interest LogFilter::interest(const EventSite& site) const {
  if (static_admits(site)) return Interest::Always;
  // Span-scoped directives may admit the site inside some spans, so the answer is Sometimes
  // whenever any exist.
  return span_scoped_.empty() ? Interest::Never : Interest::Sometimes;
}

bool LogFilter::admits_now(const EventSite& site) const {
  // Span-scoped directives apply only inside their spans, and nothing here
  // ever enters a span, so only the static decision remains.
  return static_admits(site);
}

std::vector<FilterDirective> LogFilter::static_directives() const {
  // Equal keys keep the order given, so the last of each run is the one in
  // effect. (Positions break ties: libstdc++'s stable_sort uses a buffer
  // function that clang reports as deprecated.)
  std::vector<std::size_t> order(static_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Ties broken by position give a strict order equal to a stable sort by specificity.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (more_specific(static_[a], static_[b])) return true;
    return !more_specific(static_[b], static_[a]) && a < b;
  });
  std::vector<FilterDirective> out;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // The list is sorted, so the next entry is never more specific; it is also not less specific
    // exactly when its key equals this one, and then this entry is the one replaced.
    const bool replaced_later =
        i + 1 < order.size() && !more_specific(static_[order[i]], static_[order[i + 1]]);
    if (!replaced_later) out.push_back(static_[order[i]]);
  }
  return out;
}

}  // namespace veska::diagnostics
