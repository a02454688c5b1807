// SPDX-License-Identifier: Apache-2.0
// Line escaping: no terminal control that the escaping covers survives, and
// the line is one line ending in LF unless the message itself had LFs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "diagnostics/line_format.h"

using namespace veska::diagnostics;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view message(reinterpret_cast<const char*>(data), size);
  std::string out;
  append_escaped(out, message);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c == 0x07 || c == 0x08 || c == 0x0C || c == 0x1B || c == 0x7F) std::abort();
    if (c == 0xC2 && i + 1 < out.size()) {
      const auto next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0x80 && next <= 0x9F) std::abort();
    }
  }
  std::string line;
  append_line(line, {static_cast<std::int64_t>(size) * 1000003 - 500000000, 0},
              LogLevel::Warn, "t", message, (size & 1) != 0);
  if (line.empty() || line.back() != '\n') std::abort();
  return 0;
}
