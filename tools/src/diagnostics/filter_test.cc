// SPDX-License-Identifier: Apache-2.0
#include "diagnostics/filter.h"

#include <gtest/gtest.h>

#include <chrono>

#include "diagnostics/logger.h"

namespace veska::diagnostics {
namespace {

constexpr std::string_view kFields[] = {"message"};

struct Parsed {
  LogFilter filter;
  std::string notices;
};

Parsed parse(std::string_view text) {
  std::string notices;
  LogFilter filter =
      LogFilter::parse(text, [&](std::string_view line) { notices.append(line); });
  return {std::move(filter), std::move(notices)};
}

// Whether the program's warning would be written under `filter`, through the
// same steps as a real emission: the maximum level, then the logger.
bool writes_warning(const LogFilter& filter) {
  const EventSite site = {.level = LogLevel::Warn,
                          .target = "generate_registration_data",
                          .file = "run.cc",
                          .line = 1,
                          .fields = kFields};
  if (!admits(filter.max_level(), site.level)) return false;
  bool written = false;
  const Logger logger(
      filter, false,
      [] {
        return Timestamp{0, 0};
      },
      [&](std::string_view) {
        written = true;
        return 0;
      },
      [](std::string_view) {});
  auto message = [](std::string& out) { out += "m"; };
  logger.dispatch(site, MessageWriter(message));
  return written;
}

std::string ignoring(std::string_view piece, std::string_view message) {
  return "ignoring `" + std::string(piece) + "`: " + std::string(message) + "\n";
}

TEST(LogFilterTest, WarningDecisionAndNotices) {
  struct Case {
    std::string value;
    bool written;
    std::string notices;
  };
  const std::string level = std::string(kInvalidLevel);
  const std::string invalid = std::string(kInvalidDirective);
  const Case cases[] = {
      // Nothing usable: errors only, and the log says nothing.
      {"", false, ""},
      {",,,", false, ""},
      // Level words in any case and their numbers.
      {"warn", true, ""},
      {"WARN", true, ""},
      {"Warn", true, ""},
      {"2", true, ""},
      {"info", true, ""},
      {"3", true, ""},
      {"debug", true, ""},
      {"trace", true, ""},
      {"5", true, ""},
      {"error", false, ""},
      {"1", false, ""},
      {"off", false, ""},
      {"0", false, ""},
      // Targets are byte prefixes of the event's target.
      {"generate_registration_data=warn", true, ""},
      {"generate=warn", true, ""},
      {"generate_registration_data", true, ""},
      {"other=warn", false, ""},  // accepted, so no default is added
      {"generate_registration_data_x=warn", false, ""},
      // The longer target decides; a later equal key replaces the earlier.
      {"warn,generate_registration_data=off", false, ""},
      {"off,generate_registration_data=warn", true, ""},
      {"warn,error", false, ""},
      {"error,warn", true, ""},
      // White space around a piece; a piece of only white space.
      {" warn ", true, ""},
      {"\xE3\x80\x80warn\t", true, ""},  // ideographic space is white space too
      {"warn, ", true, ignoring(" ", invalid)},
      // First characters.
      {"=warn", false, ignoring("=warn", invalid)},
      {"!warn", false, ignoring("!warn", invalid)},
      {"+warn", false, ignoring("+warn", invalid)},
      {"\xC3\xA9t\xC3\xA9=warn", false, ""},  // Alphabetic first character
      {"\xD9\xA3=warn", false, ""},           // ARABIC-INDIC DIGIT THREE
      {"warn,\xff", false, ""},               // not UTF-8: as if empty, no notice
      {"warn,\xC3", false, ""},               // a sequence cut short
      {"warn,\xC3\xA9", true, ""},            // a whole one
      {"_x=warn,-y,:z", false, ""},
      // Levels.
      {"foo=verbose", false, ignoring("foo=verbose", level)},
      {"foo=", false, ""},
      {"generate=", true, ""},  // empty level means trace
      {"generate=warn=x", false, ignoring("generate=warn=x", level)},
      {"generate=6", false, ignoring("generate=6", level)},
      // A comma always ends a directive, also inside braces.
      {"[span{a=1,b=2}]", false,
       ignoring("[span{a=1", invalid) + ignoring("b=2}]", level)},
      // Field names without values are static as well as span-scoped.
      {"[{message}]=warn", true, ""},
      {"[{other}]=warn", false, ""},
      {"generate[{message}]", true, ""},
      // Naming a field is more specific at an equal target, not a longer one.
      {"generate[{message}]=off,generate=warn", false, ""},
      {"generate=warn,generate[{message}]=off", false, ""},
      {"gen[{message}]=off,generate=warn", true, ""},
      {"[{message}]=off,warn", false, ""},
      {"[{message}]=warn,generate_registration_data=off", false, ""},
      {"[{message}]=off,g=warn", true, ""},
      // White space around a piece does not change what it replaces.
      {"generate=warn, generate=off", false, ""},
      {" generate=off,generate=warn", true, ""},
      // Span-scoped only: never the program's event, and no default.
      {"[{message=x}]=trace", false, ""},
      {"[job]=trace", false, ""},
      {"[]=trace", false, ""},
      {"generate_registration_data[span]=warn", false, ""},
      {"[{message=x}]=trace,warn", true, ""},
      // Malformed span parts.
      {"[{}]", false, ignoring("[{}]", invalid)},
      {"[x]y", false, ignoring("[x]y", invalid)},
      {"[x", false, ignoring("[x", invalid)},
      {"[{a}x]", false, ignoring("[{a}x]", invalid)},
      {"[{a", false, ignoring("[{a", invalid)},
      {"[x]=loud", false, ignoring("[x]=loud", level)},
      // Values: numbers are not patterns; bad patterns are rejected.
      {"[{n=(}]", false, ignoring("[{n=(}]", "invalid field filter: missing ): (")},
      {"[{n=*}]", false,
       ignoring("[{n=*}]",
                "invalid field filter: no argument for repetition operator: *")},
      {"[{n=+5}]", false, ""},
      {"[{n=-5}]", false, ""},
      {"[{n=+1.5e3}]", false, ""},
      {"[{n=+inf}]", false, ""},
      {"[{n=true}]", false, ""},
      {"[{n=a=(}]", false, ""},  // only the text up to a second "=" is the value
  };
  for (const auto& c : cases) {
    const Parsed parsed = parse(c.value);
    EXPECT_EQ(writes_warning(parsed.filter), c.written) << "[" << c.value << "]";
    EXPECT_EQ(parsed.notices, c.notices) << "[" << c.value << "]";
  }
}

// Patterns are bounded before the regex library sees them, and within it.
TEST(LogFilterTest, PatternBounds) {
  const std::string longest = "[{m=" + std::string(256, 'k') + "}]";
  const std::string too_long = "[{m=" + std::string(257, 'k') + "}]";
  std::string eight_patterns;
  for (int i = 0; i < 8; ++i) eight_patterns += "[{m" + std::to_string(i) + "=x}],";
  struct Case {
    std::string value;
    std::string notices;
  };
  const std::string classes =
      "invalid field filter: more than 8 Unicode classes (\\p, \\P) in the filter's "
      "patterns";
  const Case cases[] = {
      {longest, ""},
      {too_long,
       ignoring(too_long, "invalid field filter: pattern longer than 256 bytes")},
      {"[{m=" + std::string(300, '7') + "}]", ""},  // a number, not a pattern
      {eight_patterns + "[{n=1}]", ""},             // numbers do not count
      {eight_patterns + "[{n=x}]",
       ignoring("[{n=x}]", "invalid field filter: more than 8 patterns in the filter")},
      // A pattern rejected for its length takes nothing from the budget.
      {too_long + "," + eight_patterns,
       ignoring(too_long, "invalid field filter: pattern longer than 256 bytes")},
      {"[{m=\\pL\\PN\\pN\\pL\\pL\\pL\\pL\\pL}]", ""},
      {"[{m=\\pL\\PN\\pN\\pL\\pL\\pL\\pL\\pL\\pL}]",
       ignoring("[{m=\\pL\\PN\\pN\\pL\\pL\\pL\\pL\\pL\\pL}]", classes)},
      {"[{a=\\pL\\pL\\pL\\pL}],[{b=\\pL\\pL\\pL\\pL}],[{c=\\pL}]",
       ignoring("[{c=\\pL}]", classes)},
      {"[{m=\\\\p\\\\p\\\\p\\\\p\\\\p\\\\p\\\\p\\\\p\\\\p}]", ""},  // escaped backslashes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse(c.value).notices, c.notices) << "[" << c.value.substr(0, 60) << "]";
  }
}

TEST(LogFilterTest, MaximumLevel) {
  EXPECT_EQ(parse("").filter.max_level(), LevelLimit::Error);
  EXPECT_EQ(parse("other=warn").filter.max_level(), LevelLimit::Warn);
  EXPECT_EQ(parse("warn,error").filter.max_level(), LevelLimit::Warn);  // replaced, kept
  EXPECT_EQ(parse("[job]=info").filter.max_level(), LevelLimit::Info);
  EXPECT_EQ(parse("[{message=x}]=error").filter.max_level(), LevelLimit::Trace);
  EXPECT_EQ(parse("off").filter.max_level(), LevelLimit::Off);
}

TEST(LogFilterTest, SpecificityOrderAndReplacement) {
  const Parsed parsed =
      parse("a=warn,[{message}]=info,abc=error,abc[{f}]=debug,warn,b=info,abc=trace,xyz");
  std::vector<std::string> order;
  for (const FilterDirective& d : parsed.filter.static_directives()) {
    std::string key(d.target.value_or("*"));
    for (const auto& f : d.fields) key += "{" + std::string(f.name) + "}";
    key += "=" + std::to_string(static_cast<int>(d.limit));
    order.push_back(key);
  }
  // Longer targets first, then more fields, then the greater text; abc=trace
  // replaced abc=error; targetless directives last.
  EXPECT_EQ(order, (std::vector<std::string>{"abc{f}=1", "xyz=0", "abc=0", "b=2", "a=3",
                                             "*{message}=2", "*=3"}));
  EXPECT_EQ(parsed.filter.span_scoped_count(), 2u);
}

TEST(LogFilterTest, ParsesDirectiveParts) {
  const auto parsed = parse_directive("tgt[sp{f=7}]=Debug");
  ASSERT_TRUE(parsed.has_value());
  const FilterDirective& d = parsed.value();
  EXPECT_EQ(d.target, "tgt");
  EXPECT_EQ(d.span, "sp");
  ASSERT_EQ(d.fields.size(), 1u);
  EXPECT_EQ(d.fields[0].name, "f");
  EXPECT_EQ(std::get<std::uint64_t>(d.fields[0].value.value_or(FieldValue(false))), 7u);
  EXPECT_EQ(d.limit, LevelLimit::Debug);
  EXPECT_FALSE(d.is_static());

  const auto empty_span = parse_directive("[]");
  ASSERT_TRUE(empty_span.has_value());
  EXPECT_EQ(empty_span->span, "");  // named, though empty
  const auto no_span = parse_directive("[{f}]");
  ASSERT_TRUE(no_span.has_value());
  EXPECT_FALSE(no_span->span.has_value());
  EXPECT_TRUE(no_span->is_static() && no_span->is_span_scoped());

  auto value_of = [](std::string_view piece) {
    return parse_directive(piece).value().fields.at(0).value.value();
  };
  EXPECT_EQ(std::get<std::int64_t>(value_of("[{n=-9223372036854775808}]")), INT64_MIN);
  EXPECT_TRUE(std::holds_alternative<double>(value_of("[{n=18446744073709551616}]")));
  EXPECT_TRUE(std::holds_alternative<Pattern>(value_of("[{n=}]")));
}

TEST(LogFilterTest, TenThousandDirectivesInstallQuickly) {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "target" + std::to_string(i) + "=warn,";
  const auto start = std::chrono::steady_clock::now();
  const Parsed parsed = parse(text);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(parsed.filter.static_directives().size(), 10000u);
  EXPECT_LT(elapsed, std::chrono::milliseconds(500));
}

TEST(LoggerSettingsTest, EnvironmentValues) {
  EXPECT_TRUE(styling_enabled(nullptr));
  EXPECT_TRUE(styling_enabled(""));
  EXPECT_TRUE(styling_enabled("\xff"));  // not UTF-8 counts as unset
  EXPECT_FALSE(styling_enabled("1"));
}

}  // namespace
}  // namespace veska::diagnostics
