#include "batch/encoding/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "batch/io/byte_stream.h"
#include "trickle_source.h"

namespace tsubasami::batch {
namespace {

using namespace std::string_literals;

std::string ReadAll(ByteSource& source, std::size_t chunk) {
  std::string text;
  std::string buffer(chunk, '\0');
  for (std::size_t count; (count = source.Read(buffer.data(), chunk)) > 0;) text.append(buffer, 0, count);
  return text;
}

struct DecodeCase {
  const char* name;
  std::string input;
  ByteOrderMark mark;
  std::string text;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const DecodeCase kDecodeCases[] = {
    // name                     input                                   mark                        text
    {"NoMarkPassesBytes",       "L1,\x83\xC6" "1\n",                    ByteOrderMark::kNone,       "L1,\x83\xC6" "1\n"},
    {"ShortInputWithoutMark",   "1",                                    ByteOrderMark::kNone,       "1"},
    {"AlmostAMark",             "\xEF\xBB" "x",                         ByteOrderMark::kNone,       "\xEF\xBB" "x"},
    {"Utf8MarkDropped",         "\xEF\xBB\xBF" "a",                     ByteOrderMark::kUtf8,       "a"},
    {"Utf16LittleEndian",       "\xFF\xFE" "a\0\xB8\x03\t\0\r\0\n\0"s,  ByteOrderMark::kUtf16Le,    "aθ\t\r\n"},
    {"Utf16BigEndian",          "\xFE\xFF\0a\x03\xB8"s,                 ByteOrderMark::kUtf16Be,    "aθ"},
    {"Utf16SurrogatePair",      "\xFF\xFE\x3D\xD8\x80\xDE"s,            ByteOrderMark::kUtf16Le,    "\xF0\x9F\x9A\x80"},
    {"Utf16LoneSurrogate",      "\xFF\xFE\x3D\xD8" "a\0"s,              ByteOrderMark::kUtf16Le,    "\xEF\xBF\xBD" "a"},
    {"Utf16OddLastByte",        "\xFF\xFE" "a\0b"s,                     ByteOrderMark::kUtf16Le,    "a\xEF\xBF\xBD"},
    {"EmptyInput",              "",                                     ByteOrderMark::kNone,       ""},
};
// clang-format on

class DecodeCases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCases, DecodesWholeInput) {
  MemorySource raw(GetParam().input);
  DecodingSource source(raw);
  EXPECT_EQ(source.Mark(), GetParam().mark);
  EXPECT_EQ(ReadAll(source, 4096), GetParam().text);
}

TEST_P(DecodeCases, DecodesByteByByteIntoTinyReads) {
  test_support::TrickleSource raw(GetParam().input, 1);
  DecodingSource source(raw);
  EXPECT_EQ(source.Mark(), GetParam().mark);
  EXPECT_EQ(ReadAll(source, 1), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Inputs, DecodeCases, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EncodingSinkTest, WritesMarkThenConvertsCharactersCutBetweenWrites) {
  StringSink out;
  EncodingSink sink(out, ByteOrderMark::kUtf16Le);
  const std::string text = "aθ\r\n";
  for (const char byte : text) sink.Write(std::string(1, byte));
  sink.Finish();
  EXPECT_EQ(out.Text(),
            "\xFF\xFE"
            "a\0\xB8\x03\r\0\n\0"s);
}

TEST(EncodingSinkTest, BigEndianAndBrokenTail) {
  StringSink out;
  EncodingSink sink(out, ByteOrderMark::kUtf16Be);
  sink.Write("a\xCE");
  sink.Finish();
  EXPECT_EQ(out.Text(), "\xFE\xFF\0a\xFF\xFD"s);
}

TEST(EncodingSinkTest, MarkAloneForNothingWritten) {
  StringSink utf8;
  EncodingSink(utf8, ByteOrderMark::kUtf8).Finish();
  EXPECT_EQ(utf8.Text(), "\xEF\xBB\xBF");
  StringSink none;
  EncodingSink plain(none, ByteOrderMark::kNone);
  plain.Write("\x83\xC6");
  plain.Finish();
  EXPECT_EQ(none.Text(), "\x83\xC6");
}

}  // namespace
}  // namespace tsubasami::batch
