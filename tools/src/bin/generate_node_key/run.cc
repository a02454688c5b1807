// SPDX-License-Identifier: Apache-2.0
#include "bin/generate_node_key/run.h"

#include <array>
#include <cstdio>

#include "base/error_switches.h"
#include "base/utf8.h"
#include "bin/common/node_key_file.h"
#include "bin/generate_node_key/create_key_file.h"
#include "diagnostics/log.h"
#include "registration/hex.h"

namespace veska::generate_node_key {
namespace {

// The one field name that warning events from this site carry; kInsecureKeySite points at this
// array, so the array needs static storage like the site itself.
constexpr std::array<std::string_view, 1> kWarningFields = {"message"};
// The event site handed to load_node_keypair for warnings it may log while reading an existing key
// under --show; __LINE__ records the line of this initializer, not the line of the call that logs.
const diagnostics::EventSite kInsecureKeySite = {
    .level = diagnostics::LogLevel::Warn,
    .target = "generate_node_key",
    .file = "tools/src/bin/generate_node_key/run.cc",
    .line = __LINE__,
    .fields = kWarningFields,
};

// `text` (valid UTF-8) as a JSON string, quotes included.
std::string json_string(std::string_view text) {
  std::string out = "\"";
  // Bytes are copied as they are unless they must be escaped, so 0x7f and every byte above it pass
  // through; this is why the caller must give valid UTF-8.
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[7];
      (void)std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace

// The created line appears only for the create branch of run_node_key, the one place that sets
// path.
std::vector<std::string> human_lines(const KeyOutput& output) {
  std::vector<std::string> lines;
  if (output.path) lines.push_back("created:   " + *output.path + "\n");
  lines.push_back("node_id:   " + output.node_id + "\n");
  return lines;
}

std::string json_line(const KeyOutput& output) {
  // node_id goes in unescaped because it holds only 0x and hex digits; only path needs
  // json_string.
  std::string line = "{\"node_id\":\"" + output.node_id + "\"";
  if (output.path) line += ",\"path\":" + json_string(*output.path);
  line += "}\n";
  return line;
}

bin::RunOutcome run_node_key(const Args& args, bin::KeyFileAccess& files,
                             const bin::LineWriter& write_line) {
  KeyOutput output;
  if (args.show) {
    const auto keypair = bin::load_node_keypair(args.keypair, files, kInsecureKeySite,
                                                base::error_switches().error_locations);
    if (!keypair) return keypair.error();
    output.node_id = registration::to_prefixed_hex(keypair->node_id().bytes);
  } else {
    const auto node_id = create_key_file(args.keypair);
    if (!node_id) return node_id.error();
    output.node_id = registration::to_prefixed_hex(node_id->bytes);
    // lossy_utf8 turns the raw path bytes into valid UTF-8, which is both what is shown and what
    // json_string requires.
    output.path = base::lossy_utf8(args.keypair);
  }
  // JSON output is always one line; human output is one line for --show and two for a new file.
  const std::vector<std::string> lines = args.output_json
                                             ? std::vector<std::string>{json_line(output)}
                                             : human_lines(output);
  return bin::write_lines(lines, write_line);
}

}  // namespace veska::generate_node_key
