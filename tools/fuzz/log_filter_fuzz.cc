// The log filter: any text parses; each rejected piece gets one well-formed
// notice; a decision never admits more than the filter's maximum level.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "diagnostics/filter.h"

using namespace veska::diagnostics;

namespace {
constexpr std::string_view kFields[] = {"message"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t notices = 0;
  const LogFilter filter = LogFilter::parse(text, [&](std::string_view line) {
    if (line.rfind("ignoring `", 0) != 0 || line.back() != '\n') std::abort();
    ++notices;
  });
  if (notices > static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1) {
    std::abort();
  }
  for (const LogLevel level : {LogLevel::Trace, LogLevel::Warn, LogLevel::Error}) {
    for (const std::string_view target : {"generate_registration_data", "x", ""}) {
      const EventSite site = {.level = level,
                              .target = target,
                              .module_path = target,
                              .file = "f",
                              .line = 1,
                              .fields = kFields};
      const Interest interest = filter.interest(site);
      const bool admitted = interest == Interest::Always ||
                            (interest == Interest::Sometimes && filter.admits_now(site));
      if (admitted && !admits(filter.max_level(), level)) std::abort();
    }
  }
  return 0;
}
