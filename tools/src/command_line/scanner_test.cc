// SPDX-License-Identifier: Apache-2.0
// Scanner mechanics on a small table of its own; the tool's texts are tested
// with the tool's table.
#include "command_line/scanner.h"

#include <gtest/gtest.h>

#include <array>

namespace veska::command_line {
namespace {

constexpr std::array<OptionSpec, 3> kOptions = {{
    {"name", "NAME", true, "", ValueKind::Text, "a name"},
    {"count", "COUNT", false, "5", ValueKind::Unsigned, "a count"},
    {"loud", "", false, "", ValueKind::Flag, "be loud"},
}};
constexpr CommandSpec kCommand = {.name = "demo", .about = "Demo", .options = kOptions};

ScanResult scan(std::vector<std::string_view> words) {
  return scan_arguments(kCommand, words);
}

TEST(ScannerTest, DefaultsAndGivenValues) {
  const auto result = scan({"--name", "n"});
  ASSERT_TRUE(std::holds_alternative<Matches>(result));
  const auto& v = std::get<Matches>(result).values;
  EXPECT_EQ(v[0].bytes, "n");
  EXPECT_TRUE(v[0].given);
  EXPECT_EQ(v[1].number, 5u);
  EXPECT_FALSE(v[1].given);  // a default is not "given"
  EXPECT_FALSE(v[2].flag);
}

TEST(ScannerTest, PendingOptionIsCompletedBeforeTheNextOption) {
  // "--name" waits, then "--loud" completes it without a value.
  const auto result = scan({"--name", "--loud"});
  ASSERT_TRUE(std::holds_alternative<UsageError>(result));
  const auto& error = std::get<UsageError>(result);
  EXPECT_EQ(error.kind, UsageErrorKind::ValueMissing);
  EXPECT_EQ(error.option, 0u);
}

TEST(ScannerTest, DroppedCompletionErrorsGiveWayToTheNewWord) {
  // The pending "--count x" would fail to convert; the unknown word wins and
  // "--count" is in play because it held a value.
  const auto result = scan({"--count", "x", "--what"});
  const auto& error = std::get<UsageError>(result);
  EXPECT_EQ(error.kind, UsageErrorKind::UnexpectedArgument);
  EXPECT_EQ(error.word, "--what");
  EXPECT_EQ(error.in_play, std::vector<std::size_t>{1});
  EXPECT_EQ(error.usage, UsageLineForm::Context);
}

TEST(ScannerTest, InPlayFollowsFirstCompletion) {
  const auto result = scan({"--loud", "--count=1"});
  const auto& error = std::get<UsageError>(result);
  EXPECT_EQ(error.kind, UsageErrorKind::MissingOptions);
  EXPECT_EQ(error.missing, std::vector<std::size_t>{0});
  EXPECT_EQ(error.in_play, (std::vector<std::size_t>{2, 1}));
}

}  // namespace
}  // namespace veska::command_line
