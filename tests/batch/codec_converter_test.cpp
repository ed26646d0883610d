// Our own Unicode conversions give the bytes GNU iconv gives through TextConverter, for
// every short byte string built from the bytes that matter to UTF-8 and UTF-16 (and
// every one- and two-byte string), cut off at the end (final) or waiting for more.
#include "batch/encoding/codec_converter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "batch/encoding/text_converter.h"

namespace tsubasami::batch {
namespace {

struct Direction {
  const char* to;
  const char* from;
  std::string replacement;
  std::size_t unit_bytes;
};

// The directions the batch uses: decoding UTF-16 files and encoding their answers.
const std::vector<Direction> kDirections = {
    {"UTF-8", "UTF-16LE", "\xEF\xBF\xBD", 2},
    {"UTF-8", "UTF-16BE", "\xEF\xBF\xBD", 2},
    {"UTF-16LE", "UTF-8", "\xFD\xFF", 1},
    {"UTF-16BE", "UTF-8", "\xFF\xFD", 1},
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

  // Stateless for these encodings: one converter serves every string.
  TextConverter iconv_{GetParam().to, GetParam().from, GetParam().replacement, GetParam().unit_bytes};
  CodecConverter ours_{MakeUnicodeCodec(GetParam().to), MakeUnicodeCodec(GetParam().from), GetParam().replacement,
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
  // UTF-8's boundaries (ASCII, continuations, overlong and surrogate leads, the last
  // planes) and UTF-16's (surrogates, byte order marks) in either byte order.
  const std::string alphabet(
      "\x00\x41\x7F\x80\x8F\x90\x9F\xA0\xBF\xC0\xC1\xC2\xDF\xE0\xED\xEF\xF0\xF4\xF5\xF8\xD8\xDB\xDC\xDF\xFE\xFF",
      26);
  for (const std::size_t length : {3U, 4U}) {
    ForEachString(alphabet, length, [this](const std::string& in) {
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

TEST(TextCodecTest, KnowsOnlyUnicodeNames) {
  for (const char* name : {"UTF-8", "UTF-16LE", "UTF-16BE"}) EXPECT_NE(MakeUnicodeCodec(name), nullptr) << name;
  for (const char* name : {"CP932", "UTF-16", "utf-8", ""}) EXPECT_EQ(MakeUnicodeCodec(name), nullptr) << name;
}

}  // namespace
}  // namespace tsubasami::batch
