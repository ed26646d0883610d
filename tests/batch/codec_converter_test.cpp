// Our own conversions give the bytes GNU iconv gives, for every short byte string built
// from the bytes that matter to UTF-8, UTF-16, CP932 and CP1252 (and every one- and
// two-byte string), cut off at the end (final) or waiting for more, and CP932 and CP1252
// write every character of the Basic Multilingual Plane as iconv does.
#include "batch/encoding/codec_converter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "batch/encoding/legacy_codecs.h"
#include "batch/encoding/text_converter.h"
#include "iconv_reference.h"

namespace tsubasami::batch {
namespace {

// UTF-8's boundaries (ASCII, continuations, overlong and surrogate leads, the last
// planes) and UTF-16's (surrogates, byte order marks) in either byte order.
const std::string kUnicodeBytes(
    "\x00\x41\x7F\x80\x8F\x90\x9F\xA0\xBF\xC0\xC1\xC2\xDF\xE0\xED\xEF\xF0\xF4\xF5\xF8\xD8\xDB\xDC\xDF\xFE\xFF",
    26);
// CP932's: ASCII and the bytes that are trails only, lead bytes of each block (JIS,
// NEC's row 13, unassigned rows, NEC's IBM copies, the user-defined area, the IBM
// extensions), half-width katakana, trails at the edges, and the bytes that are no
// character; also CP1252's holes.
const std::string kLegacyBytes(
    "\x00\x0A\x22\x3F\x40\x5C\x7E\x7F\x80\x81\x85\x87\x8D\x9F\xA0\xA1\xDF\xE0\xEA\xED\xF0\xF9\xFA\xFC\xFD\xFF",
    26);

struct Direction {
  const char* to;
  const char* from;
  std::string replacement;
  std::size_t unit_bytes;
  const std::string& alphabet;  // the bytes that decide, for strings of 3 and 4
};

// Test names and failure messages show the direction, not its bytes.
void PrintTo(const Direction& direction, std::ostream* os) { *os << direction.from << " to " << direction.to; }

std::unique_ptr<TextCodec> MakeCodec(const char* name) {
  std::unique_ptr<TextCodec> codec = MakeUnicodeCodec(name);
  return codec ? std::move(codec) : MakeLegacyCodec(name);
}

// The directions the batch uses: decoding files and encoding their answers.
const std::vector<Direction> kDirections = {
    {"UTF-8", "UTF-16LE", "\xEF\xBF\xBD", 2, kUnicodeBytes},
    {"UTF-8", "UTF-16BE", "\xEF\xBF\xBD", 2, kUnicodeBytes},
    {"UTF-16LE", "UTF-8", "\xFD\xFF", 1, kUnicodeBytes},
    {"UTF-16BE", "UTF-8", "\xFF\xFD", 1, kUnicodeBytes},
    {"UTF-8", "CP932", "\xEF\xBF\xBD", 1, kLegacyBytes},
    {"CP932", "UTF-8", "?", 1, kUnicodeBytes},
    {"UTF-8", "CP1252", "\xEF\xBF\xBD", 1, kLegacyBytes},
    {"CP1252", "UTF-8", "?", 1, kUnicodeBytes},
};

// Every string of `length` bytes from `alphabet`, handed to `visit`.
void ForEachString(const std::string& alphabet, std::size_t length,
                   const std::function<void(const std::string&)>& visit) {
  std::vector<std::size_t> digits(length, 0);
  std::string text(length, '\0');
  for (;;) {
    for (std::size_t at = 0; at < length; ++at) text[at] = alphabet[digits[at]];
    visit(text);
    std::size_t at = 0;
    while (at < length && ++digits[at] == alphabet.size()) digits[at++] = 0;
    if (at == length) return;
  }
}

class CodecConverterTest : public ::testing::TestWithParam<Direction> {
 protected:
  void ExpectSameAsIconv(const std::string& in) {
    for (const bool final : {true, false}) {
      std::string expected;
      const std::size_t expected_used = iconv_.Convert(in, expected, final);
      std::string got;
      const std::size_t used = ours_.Convert(in, got, final);
      ASSERT_EQ(got, expected) << ::testing::PrintToString(in) << (final ? " final" : " waiting");
      ASSERT_EQ(used, expected_used) << ::testing::PrintToString(in) << (final ? " final" : " waiting");
    }
  }

  test_support::IconvReference iconv_{GetParam().to, GetParam().from, GetParam().replacement,
                                      GetParam().unit_bytes};
  // Stateless for these encodings: one converter serves every string.
  CodecConverter ours_{MakeCodec(GetParam().to), MakeCodec(GetParam().from), GetParam().replacement,
                       GetParam().unit_bytes};
};

TEST_P(CodecConverterTest, EveryOneAndTwoByteString) {
  std::string all_bytes;
  for (int byte = 0; byte < 256; ++byte) all_bytes += static_cast<char>(byte);
  for (const std::size_t length : {1U, 2U}) {
    ForEachString(all_bytes, length, [this](const std::string& in) {
      if (!HasFatalFailure()) ExpectSameAsIconv(in);
    });
  }
}

TEST_P(CodecConverterTest, ShortStringsOfTheBytesThatDecide) {
  for (const std::size_t length : {3U, 4U}) {
    ForEachString(GetParam().alphabet, length, [this](const std::string& in) {
      if (!HasFatalFailure()) ExpectSameAsIconv(in);
    });
  }
}

TEST_P(CodecConverterTest, LongerText) {
  for (const char* in : {"L1,L2,θ1\r\n", "a\xE3\x81\x82\xF0\x9F\x9A\x80z", "\x3D\xD8\x80\xDE\x41\x00",
                         "\xD8\x3D\xDE\x80\x00\x41"}) {
    ExpectSameAsIconv(in);
  }
}

// Named by direction (UTF_16LE_to_UTF_8), so the test names stay the same from run to run.
std::string DirectionName(const ::testing::TestParamInfo<Direction>& info) {
  std::string name = std::string(info.param.from) + "_to_" + info.param.to;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(BatchDirections, CodecConverterTest, ::testing::ValuesIn(kDirections), DirectionName);

// Every character of the Basic Multilingual Plane (surrogates aside), written in each
// legacy code page: the same bytes, or the same replacement, as iconv's.
TEST(LegacyCodecTest, WritesEveryCharacterAsIconv) {
  const std::unique_ptr<TextCodec> utf8 = MakeUnicodeCodec("UTF-8");
  for (const char* name : {"CP932", "CP1252"}) {
    test_support::IconvReference iconv(name, "UTF-8", "?", 1);
    const CodecConverter ours(MakeLegacyCodec(name), MakeUnicodeCodec("UTF-8"), "?", 1);
    for (char32_t code_point = 1; code_point <= 0xFFFF; ++code_point) {
      if (code_point >= 0xD800 && code_point <= 0xDFFF) continue;
      std::string in;
      utf8->Encode(code_point, in);
      std::string expected;
      iconv.Convert(in, expected, true);
      std::string got;
      ours.Convert(in, got, true);
      ASSERT_EQ(got, expected) << name << " U+" << std::hex << static_cast<unsigned>(code_point);
    }
  }
}

TEST(TextCodecTest, KnowsOnlyUnicodeNames) {
  for (const char* name : {"UTF-8", "UTF-16LE", "UTF-16BE"}) EXPECT_NE(MakeUnicodeCodec(name), nullptr) << name;
  for (const char* name : {"CP932", "UTF-16", "utf-8", ""}) EXPECT_EQ(MakeUnicodeCodec(name), nullptr) << name;
  for (const char* name : {"CP932", "CP1252"}) EXPECT_NE(MakeLegacyCodec(name), nullptr) << name;
  for (const char* name : {"SHIFT_JIS", "cp932", "UTF-8"}) EXPECT_EQ(MakeLegacyCodec(name), nullptr) << name;
}

}  // namespace
}  // namespace tsubasami::batch
