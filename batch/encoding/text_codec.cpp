/*
 * Decodes and encodes one code point at a time in UTF-8 and UTF-16, through the codec that
 * MakeUnicodeCodec picks by name. The codecs remember nothing between calls: the caller steps on
 * by the returned length and offers a cut-off character again with more bytes behind it. Encoding
 * refuses surrogates and values above U+10FFFF before it touches the output.
 */
#include "batch/encoding/text_codec.h"

namespace tsubasami::batch {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t code_point) { return code_point >= 0xD800 && code_point <= 0xDFFF; }
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes a sequence starting with `lead` claims, or 0. GNU iconv still reads the
// five- and six-byte forms of old UTF-8, only to find them invalid when complete.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0x80 to 0xC1 fall through to 0: continuation bytes cannot lead, and C0 and C1 could only start
  // two-byte forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  if ((lead & 0xFC) == 0xF8) return 5;
  if ((lead & 0xFE) == 0xFC) return 6;
  return 0;
}

class Utf8Codec final : public TextCodec {
 public:
  Decoded Decode(std::string_view in) const override {
    const auto lead = static_cast<unsigned char>(in[0]);
    const std::size_t length = SequenceLength(lead);
    if (length == 0) return {};
    if (in.size() < length) return CutOff(in);
    // The mask keeps the lead's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for 4. ASCII is
    // taken whole, since the shift would lose its bit 6.
    char32_t code_point = length == 1 ? char32_t{lead} : static_cast<char32_t>(lead & (0x7F >> length));
    for (std::size_t at = 1; at < length; ++at) {
      const auto byte = static_cast<unsigned char>(in[at]);
      if (!IsContinuation(byte)) return {};
      code_point = (code_point << 6) | static_cast<char32_t>(byte & 0x3F);
    }
    // The shift is the payload of the next shorter form: 11 bits for length 3, 16 for 4. E0 80 80
    // gives 0 >> 11 == 0, so it is overlong. Length 2 needs no test because its leads start at C2.
    const bool overlong = length > 2 && (code_point >> (5 * length - 4)) == 0;
    if (overlong || IsSurrogate(code_point) || code_point > kLastCodePoint) return {};
    return {DecodeStatus::kOk, length, code_point};
  }

  bool Encode(char32_t code_point, std::string& out) const override {
    if (IsSurrogate(code_point) || code_point > kLastCodePoint) return false;
    if (code_point < 0x80) {
      out += static_cast<char>(code_point);
      return true;
    }
    const std::size_t length = code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
    const unsigned char marks[] = {0, 0, 0xC0, 0xE0, 0xF0};
    // U+03B8 has length 2: 0xC0 | 0x0E gives CE, then the loop adds the low six bits as 0x80 |
    // 0x38, B8.
    out += static_cast<char>(marks[length] | (code_point >> (6 * (length - 1))));
    for (std::size_t shift = 6 * (length - 1); shift > 0; shift -= 6) {
      out += static_cast<char>(0x80 | ((code_point >> (shift - 6)) & 0x3F));
    }
    return true;
  }

 private:
  // A cut-off start is incomplete while every byte after the lead is a continuation.
  static Decoded CutOff(std::string_view in) {
    for (std::size_t at = 1; at < in.size(); ++at) {
      if (!IsContinuation(static_cast<unsigned char>(in[at]))) return {};
    }
    return {DecodeStatus::kIncomplete};
  }
};

class Utf16Codec final : public TextCodec {
 public:
  explicit Utf16Codec(bool little_endian) : little_endian_(little_endian) {}

  Decoded Decode(std::string_view in) const override {
    if (in.size() < 2) return {DecodeStatus::kIncomplete};
    const char32_t first = Unit(in, 0);
    if (!IsSurrogate(first)) return {DecodeStatus::kOk, 2, first};
    // A low surrogate cannot come first, so it is invalid at once, even when the input ends right
    // after it.
    if (first >= 0xDC00) return {};
    if (in.size() < 4) return {DecodeStatus::kIncomplete};
    const char32_t second = Unit(in, 2);
    if (second < 0xDC00 || second > 0xDFFF) return {};
    // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    return {DecodeStatus::kOk, 4, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00)};
  }

  bool Encode(char32_t code_point, std::string& out) const override {
    if (IsSurrogate(code_point) || code_point > kLastCodePoint) return false;
    if (code_point < 0x10000) {
      AppendUnit(code_point, out);
      return true;
    }
    AppendUnit(0xD800 + ((code_point - 0x10000) >> 10), out);
    AppendUnit(0xDC00 + ((code_point - 0x10000) & 0x3FF), out);
    return true;
  }

 private:
  // Needs two bytes from `at`, which Decode checks before each call. The bytes go through unsigned
  // char so that values from 0x80 up do not turn negative.
  char32_t Unit(std::string_view in, std::size_t at) const {
    const auto low = static_cast<unsigned char>(in[little_endian_ ? at : at + 1]);
    const auto high = static_cast<unsigned char>(in[little_endian_ ? at + 1 : at]);
    return static_cast<char32_t>(high << 8 | low);
  }

  void AppendUnit(char32_t unit, std::string& out) const {
    const auto low = static_cast<char>(unit & 0xFF);
    const auto high = static_cast<char>(unit >> 8);
    out += little_endian_ ? low : high;
    out += little_endian_ ? high : low;
  }

  bool little_endian_;
};

}  // namespace

// Names must match exactly, including case.
std::unique_ptr<TextCodec> MakeUnicodeCodec(std::string_view name) {
  if (name == "UTF-8") return std::make_unique<Utf8Codec>();
  if (name == "UTF-16LE") return std::make_unique<Utf16Codec>(true);
  if (name == "UTF-16BE") return std::make_unique<Utf16Codec>(false);
  return nullptr;
}

}  // namespace tsubasami::batch
