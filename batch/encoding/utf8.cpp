#include "batch/encoding/utf8.h"

#include <cstdint>
#include <cstring>

namespace tsubasami::batch {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

unsigned char ByteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// The length of a sequence by its lead byte, or 0 for a byte that cannot lead one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes the sequence at `at`; sets `length` to the bytes it takes (1 when broken).
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  const unsigned char lead = ByteAt(text, at);
  const std::size_t expected = SequenceLength(lead);
  length = 1;
  if (expected <= 1 || at + expected > text.size()) return expected == 1 ? lead : kReplacement;
  char32_t c = lead & (0x7F >> expected);
  for (std::size_t i = 1; i < expected; ++i) {
    const unsigned char next = ByteAt(text, at + i);
    if ((next & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (next & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[expected] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  length = expected;
  return c;
}

// The length of the run of ASCII at the start of `text`, eight bytes at a time.
std::size_t AsciiRun(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t at = 0;
  for (std::uint64_t word; at + 8 <= text.size(); at += 8) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (at < text.size() && ByteAt(text, at) < 0x80) ++at;
  return at;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) decoded += DecodeAt(text, at, length);
  return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string encoded;
  for (const char32_t c : text) {
    if (c < 0x80) {
      encoded += static_cast<char>(c);
    } else if (c < 0x800) {
      encoded += static_cast<char>(0xC0 | (c >> 6));
      encoded += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      encoded += static_cast<char>(0xE0 | (c >> 12));
      encoded += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      encoded += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      encoded += static_cast<char>(0xF0 | (c >> 18));
      encoded += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      encoded += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      encoded += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return encoded;
}

bool IsUtf8(std::string_view text, bool may_end_inside_character) {
  if (may_end_inside_character) {
    // Drop a lead byte and its continuation bytes that the end of `text` cut short.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
      const unsigned char byte = ByteAt(text, text.size() - back);
      if ((byte & 0xC0) == 0x80) continue;
      if (SequenceLength(byte) > back) text.remove_suffix(back);
      break;
    }
  }
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
    if (ByteAt(text, at) < 0x80) {
      length = AsciiRun(text.substr(at));
      continue;
    }
    if (DecodeAt(text, at, length) == kReplacement && length == 1) return false;
  }
  return true;
}

}  // namespace tsubasami::batch
