// SPDX-License-Identifier: Apache-2.0
// The manual pages and the shell completions name exactly the options of the
// option tables, so they cannot drift from the programs.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "bin/generate_node_key/args.h"
#include "bin/generate_registration_data/args.h"
#include "bin/verify_registration_data/args.h"

namespace veska {
namespace {

// Reads a file from the source tree. A missing file records a failure and yields an empty string,
// so the set comparisons after it fail too.
std::string read(const std::string& relative) {
  std::ifstream in(std::string(VESKA_SOURCE_DIR) + "/" + relative);
  EXPECT_TRUE(in.good()) << relative;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Collects the first capture group of every match with prefix added in front. The set ignores
// repeats and order.
std::set<std::string> matches(const std::string& text, const std::regex& pattern,
                              const std::string& prefix = "") {
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    found.insert(prefix + (*it)[1].str());
  }
  return found;
}

// "--help" is always expected alongside the table's long names. Because this is a set, a table
// entry with the same name is not counted twice.
std::set<std::string> table_options(const command_line::CommandSpec& command) {
  std::set<std::string> names = {"--help"};
  for (const auto& option : command.options) {
    names.insert("--" + std::string(option.long_name));
  }
  return names;
}

TEST(EcosystemTest, CompletionsNameExactlyTheOptions) {
  // Bash and zsh files are matched on "--name". Fish writes long options as "-l name", so "--" is
  // added back before comparing.
  const std::regex long_option(R"((--[a-z][a-z-]*))");
  const std::regex fish_option(R"(-l ([a-z][a-z-]*))");
  const struct {
    std::string program;
    const command_line::CommandSpec& command;
  } programs[] = {
      {"generate_registration_data", generate_registration_data::command_spec()},
      {"generate_node_key", generate_node_key::command_spec()},
  };
  // Completions are checked for these two programs, while the man page test below also covers
  // verify_registration_data.
  for (const auto& p : programs) {
    EXPECT_EQ(matches(read("completions/" + p.program + ".bash"), long_option),
              table_options(p.command))
        << p.program;
    // The zsh completion file is the program name with a leading underscore.
    EXPECT_EQ(matches(read("completions/_" + p.program), long_option),
              table_options(p.command))
        << p.program;
    EXPECT_EQ(matches(read("completions/" + p.program + ".fish"), fish_option, "--"),
              table_options(p.command))
        << p.program;
  }
}

// The OPTIONS section of `page` names exactly the options of `command` and
// holds every help text of its table.
void expect_page_matches(const std::string& page_path,
                         const command_line::CommandSpec& command) {
  const std::string page = read(page_path);
  // The OPTIONS section runs up to the next ".SH " heading. If none follows, end is npos and
  // substr takes the rest of the page.
  const std::size_t start = page.find(".SH OPTIONS\n");
  const std::size_t end = page.find(".SH ", start + 1);
  // ASSERT returns only from this helper, so the calling test still checks the remaining pages.
  ASSERT_NE(start, std::string::npos) << page_path;
  std::string section = page.substr(start, end - start);
  // roff writes "-" as "\-".
  section = std::regex_replace(section, std::regex(R"(\\-)"), "-");
  EXPECT_EQ(matches(section, std::regex(R"((--[a-z][a-z-]*))")), table_options(command))
      << page_path;
  // Each help string must appear word for word in the section, so rewording a help text in the
  // table means updating the page too.
  for (const auto& option : command.options) {
    EXPECT_NE(section.find(std::string(option.help)), std::string::npos)
        << page_path << ": " << option.long_name;
  }
}

// Each page is checked against its own program's option table, so a page copied from another
// program fails.
TEST(EcosystemTest, ManPagesNameExactlyTheOptions) {
  expect_page_matches("docs/generate_registration_data.1",
                      generate_registration_data::command_spec());
  expect_page_matches("docs/verify_registration_data.1",
                      verify_registration_data::command_spec());
  expect_page_matches("docs/generate_node_key.1", generate_node_key::command_spec());
}

}  // namespace
}  // namespace veska
