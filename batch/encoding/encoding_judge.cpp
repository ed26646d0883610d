#include "batch/encoding/encoding_judge.h"

#include <cstdint>
#include <cstring>

#include "batch/encoding/utf8.h"

namespace tsubasami::batch {
namespace {

bool InKatakanaBytes(unsigned char byte) { return byte >= 0xA1 && byte <= 0xDF; }

// Whether every character beyond ASCII in the well-formed UTF-8 `text` is two bytes
// that CP932 reads as two half-width katakana, and none is a Greek letter.
bool LooksLikeHalfWidthKatakana(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    if (at + 1 >= text.size()) return true;  // cut off at the end of the sample
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    const bool greek = lead == 0xCD || lead == 0xCE || lead == 0xCF;
    if (!InKatakanaBytes(lead) || !InKatakanaBytes(trail) || greek) return false;
    at += 2;
  }
  return true;
}

}  // namespace

std::size_t FirstBeyondAscii(std::string_view text) {
  std::size_t at = 0;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

TextEncoding JudgeUnmarked(std::string_view sample, bool sample_is_whole, TextEncoding legacy) {
  if (!IsUtf8(sample, !sample_is_whole)) return legacy;
  if (legacy == TextEncoding::kCp932 && LooksLikeHalfWidthKatakana(sample)) return TextEncoding::kCp932;
  return TextEncoding::kUtf8;
}

}  // namespace tsubasami::batch
