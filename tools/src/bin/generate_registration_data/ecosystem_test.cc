// The man page and the shell completions name exactly the options of the
// option table, so they cannot drift from the program.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "bin/generate_registration_data/args.h"

namespace veska::generate_registration_data {
namespace {

// Reads a file under VESKA_SOURCE_DIR; a missing file fails the test and yields empty text, which
// then mismatches the option set as well.
std::string read(const std::string& relative) {
  std::ifstream in(std::string(VESKA_SOURCE_DIR) + "/" + relative);
  EXPECT_TRUE(in.good()) << relative;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Collects the first capture of every match, with prefix in front; a set, so repeats and their
// order in the file do not matter.
std::set<std::string> matches(const std::string& text, const std::regex& pattern,
                              const std::string& prefix = "") {
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    found.insert(prefix + (*it)[1].str());
  }
  return found;
}

// The table's long names plus --help, which the help text lists though the table has no entry for
// it.
std::set<std::string> table_options() {
  std::set<std::string> names = {"--help"};
  for (const auto& option : command_spec().options) {
    names.insert("--" + std::string(option.long_name));
  }
  return names;
}

// The bash and zsh files are matched on --name words; the fish file writes -l name, so the prefix
// -- is added to compare.
TEST(EcosystemTest, CompletionsNameExactlyTheOptions) {
  const std::regex long_option(R"((--[a-z][a-z-]*))");
  EXPECT_EQ(matches(read("completions/generate_registration_data.bash"), long_option),
            table_options());
  EXPECT_EQ(matches(read("completions/_generate_registration_data"), long_option),
            table_options());
  EXPECT_EQ(matches(read("completions/generate_registration_data.fish"),
                    std::regex(R"(-l ([a-z][a-z-]*))"), "--"),
            table_options());
}

TEST(EcosystemTest, ManPageOptionsSectionNamesExactlyTheOptions) {
  const std::string page = read("docs/generate_registration_data.1");
  // The OPTIONS section runs from its heading to the next .SH heading, or to the end of the page
  // when none follows.
  const std::size_t start = page.find(".SH OPTIONS\n");
  const std::size_t end = page.find(".SH ", start + 1);
  ASSERT_NE(start, std::string::npos);
  std::string section = page.substr(start, end - start);
  // roff writes "-" as "\-".
  section = std::regex_replace(section, std::regex(R"(\\-)"), "-");
  // Any --word in the section that is not a table option, or a table option the section lacks,
  // makes the sets differ.
  EXPECT_EQ(matches(section, std::regex(R"((--[a-z][a-z-]*))")), table_options());
  // Every help text of the table stands in the page.
  for (const auto& option : command_spec().options) {
    // Each help string must appear verbatim in one piece, so a line break or roff escape inside it
    // in the page would fail.
    EXPECT_NE(section.find(std::string(option.help)), std::string::npos)
        << option.long_name;
  }
}

}  // namespace
}  // namespace veska::generate_registration_data
