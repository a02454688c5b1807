// SPDX-License-Identifier: Apache-2.0
#include "diagnostics/filter_scan.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veska::diagnostics {
namespace {

// Copies blocks of 64 bytes, marks them, counts their commas and gathers
// the top bits of their bytes.
#if defined(__SSE2__)
class BlockMarker {
 public:
  std::uint64_t mark(const char* from, char* to) {
    __m128i commas = _mm_setzero_si128();
    const std::uint64_t marks = chunk<0>(from, to, commas) | chunk<1>(from, to, commas) |
                                chunk<2>(from, to, commas) | chunk<3>(from, to, commas);
    // Sums the lanes of each half.
    const __m128i sums = _mm_sad_epu8(commas, _mm_setzero_si128());
    commas_ += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
               static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    return marks;
  }

  std::size_t commas() const { return commas_; }
  bool ascii() const { return _mm_movemask_epi8(high_) == 0; }

 private:
  // Sixteen bytes of the block, as bits 16 * I up of its marks.
  template <std::size_t I>
  std::uint64_t chunk(const char* from, char* to, __m128i& commas) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * I));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16 * I), v);
    high_ = _mm_or_si128(high_, v);
    const __m128i is_comma = _mm_cmpeq_epi8(v, comma_);
    commas = _mm_sub_epi8(commas, is_comma);  // each lane counts up to 4
    // The comparison is signed: bytes 0x80 and above count as below 0x21.
    const __m128i marked = _mm_or_si128(
        _mm_or_si128(is_comma, _mm_cmplt_epi8(v, printable_)),
        _mm_or_si128(_mm_cmpeq_epi8(v, equals_), _mm_cmpeq_epi8(v, bracket_)));
    return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(marked))}
           << (16 * I);
  }

  const __m128i comma_ = _mm_set1_epi8(',');
  const __m128i equals_ = _mm_set1_epi8('=');
  const __m128i bracket_ = _mm_set1_epi8('[');
  const __m128i printable_ = _mm_set1_epi8(0x21);
  __m128i high_ = _mm_setzero_si128();
  std::size_t commas_ = 0;
};
#else
class BlockMarker {
 public:
  std::uint64_t mark(const char* from, char* to) {
    std::memcpy(to, from, 64);
    std::uint64_t marks = 0;
    for (int i = 0; i < 64; ++i) {
      const auto c = static_cast<unsigned char>(from[i]);
      high_ |= c;
      commas_ += c == ',';
      if (c == ',' || c == '=' || c == '[' || c < 0x21 || c >= 0x80) {
        marks |= std::uint64_t{1} << i;
      }
    }
    return marks;
  }

  std::size_t commas() const { return commas_; }
  bool ascii() const { return high_ < 0x80; }

 private:
  unsigned char high_ = 0;
  std::size_t commas_ = 0;
};
#endif

}  // namespace

ScannedText scan_filter_text(std::string_view text) {
  ScannedText scanned;
  scanned.size = text.size();
  scanned.words = text.size() / 64 + 1;
  // Left uninitialised: every byte and word is written below.
  scanned.storage = std::shared_ptr<char[]>(new char[64 * scanned.words]);
  scanned.marks.reset(new std::uint64_t[scanned.words + 1]);

  BlockMarker marker;
  const std::size_t whole = text.size() / 64;
  for (std::size_t w = 0; w < whole; ++w) {
    scanned.marks[w] = marker.mark(text.data() + 64 * w, scanned.storage.get() + 64 * w);
  }
  char last[64];
  std::fill(std::begin(last), std::end(last), ',');
  std::copy(text.begin() + 64 * whole, text.end(), last);
  scanned.marks[whole] = marker.mark(last, scanned.storage.get() + 64 * whole);
  scanned.marks[scanned.words] = 0;
  scanned.commas = marker.commas() - (64 * scanned.words - text.size());
  scanned.ascii = marker.ascii();
  return scanned;
}

}  // namespace veska::diagnostics
