// SPDX-License-Identifier: Apache-2.0
// The log filter: any text parses; each rejected piece gets one well-formed
// notice; a decision never admits more than the filter's maximum level; and
// an installed piece holds what parse_directive makes of it alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "diagnostics/filter.h"

using namespace veska::diagnostics;

namespace {
// The single field name given to every EventSite in the decision loop.
constexpr std::string_view kFields[] = {"message"};

// The first piece alone, after some empty ones, against parse_directive.
void check_first_piece(std::string_view text) {
  // Text up to the first comma, or the whole text when there is none, since substr clamps npos.
  const std::string_view piece = text.substr(0, text.find(','));
  // Empty or ill-formed UTF-8 pieces are left out of this comparison.
  if (piece.empty() || !veska::base::is_valid_utf8(piece)) return;
  std::string notices;
  // Prefixes 0 to 69 empty pieces (text.size() % 70, e.g. 5 for a 75-byte input), which must
  // change nothing about how the piece is handled.
  const LogFilter filter =
      LogFilter::parse(std::string(text.size() % 70, ',') + std::string(piece),
                       [&](std::string_view line) { notices += line; });
  const auto alone = parse_directive(piece);
  const auto statics = filter.static_directives();
  // A rejected piece must yield exactly one notice quoting it with parse_directive's reason, and
  // the filter must then hold one untargeted static directive at the Error limit.
  if (!alone) {
    if (notices != "ignoring `" + std::string(piece) + "`: " + alone.error() + "\n")
      std::abort();
    if (statics.size() != 1 || statics[0].target || statics[0].limit != LevelLimit::Error)
      std::abort();
    return;
  }
  // Neither the accepted piece nor the empty pieces may produce a notice.
  if (!notices.empty()) std::abort();
  // The piece must land in exactly one place, span-scoped or static, according to its own kind.
  if (filter.span_scoped_count() != (alone->is_span_scoped() ? 1u : 0u)) std::abort();
  if (statics.size() != (alone->is_static() ? 1u : 0u)) std::abort();
  if (statics.empty()) return;
  // The kept directive must match the lone parse in target, limit and field names, in order.
  const FilterDirective& kept = statics[0];
  if (kept.target != alone->target || kept.limit != alone->limit ||
      kept.fields.size() != alone->fields.size()) {
    std::abort();
  }
  for (std::size_t i = 0; i < kept.fields.size(); ++i) {
    if (kept.fields[i].name != alone->fields[i].name) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t notices = 0;
  // Each notice must start with "ignoring `" and end with LF.
  const LogFilter filter = LogFilter::parse(text, [&](std::string_view line) {
    if (line.rfind("ignoring `", 0) != 0 || line.back() != '\n') std::abort();
    ++notices;
  });
  // At most one notice per comma-separated piece, of which there are commas + 1.
  if (notices > static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1) {
    std::abort();
  }
  // Three levels against three targets, including the empty one; a site counts as admitted when
  // its interest is Always, or Sometimes and admits_now agrees.
  for (const LogLevel level : {LogLevel::Trace, LogLevel::Warn, LogLevel::Error}) {
    for (const std::string_view target : {"generate_registration_data", "x", ""}) {
      const EventSite site = {
          .level = level, .target = target, .file = "f", .line = 1, .fields = kFields};
      const Interest interest = filter.interest(site);
      const bool admitted = interest == Interest::Always ||
                            (interest == Interest::Sometimes && filter.admits_now(site));
      if (admitted && !admits(filter.max_level(), level)) std::abort();
    }
  }
  check_first_piece(text);
  return 0;
}
