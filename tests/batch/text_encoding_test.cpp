/*
 * Tests the way of text through the batch's encodings. DecodingSource turns marked or declared
 * UTF-16 into UTF-8 and notes damage, TextInput judges unmarked input, and EncodingSink converts
 * the output. An EncodingPlan joins the last two: the input's encoding is entered there and the
 * sink takes its output encoding from it. Many cases run twice, once with large reads and once
 * with tiny ones, since results must not depend on where the bytes are cut.
 */
#include "batch/encoding/text_encoding.h"

#include "batch/encoding/text_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "batch/io/byte_stream.h"
#include "trickle_source.h"

namespace tsubasami::batch {
namespace {

using namespace std::string_literals;

// Reads until a Read returns 0, which is taken as the end of the input. The chunk must be above 0,
// or the loop would end at once with no text.
std::string ReadAll(ByteSource& source, std::size_t chunk) {
  std::string text;
  std::string buffer(chunk, '\0');
  // Only the first count bytes are fresh; the rest of the buffer may still hold an earlier read.
  for (std::size_t count; (count = source.Read(buffer.data(), chunk)) > 0;) text.append(buffer, 0, count);
  return text;
}

struct DecodeCase {
  const char* name;
  std::string input;
  ByteOrderMark mark;
  std::string text;
  // In the order noted, each with its line counted from 1. Cases without damage leave it out and
  // expect an empty list.
  std::vector<EncodingDamage> damage = {};
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

using DamageKind = EncodingDamage::Kind;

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
    {"Utf16LoneSurrogate",      "\xFF\xFE\x3D\xD8" "a\0"s,              ByteOrderMark::kUtf16Le,    "\xEF\xBF\xBD" "a",
     {{DamageKind::kBrokenUnit, 1}}},
    {"Utf16OddLastByteLeftOut", "\xFF\xFE" "a\0b"s,                     ByteOrderMark::kUtf16Le,    "a",
     {{DamageKind::kBrokenAtEnd, 1}}},
    {"Utf16LoneSurrogateAtTheEndLeftOut", "\xFF\xFE" "a\0\n\0\x3D\xD8"s, ByteOrderMark::kUtf16Le, "a\n",
     {{DamageKind::kBrokenAtEnd, 2}}},
    // A stray byte after "1": the reading is out of step until the line end, then back.
    {"Utf16StrayByteSpoilsOneLine", "\xFF\xFE" "1\0X2\0\n\0" "3\0\n\0"s, ByteOrderMark::kUtf16Le,
     "1\xE3\x89\x98\n3\n", {{DamageKind::kOutOfStep, 1}}},
    {"Utf16BigEndianStrayByte", "\xFE\xFF\0" "1X\0" "2\0\n\0" "3\0\n"s, ByteOrderMark::kUtf16Be,
     "1\xE5\xA0\x80\n3\n", {{DamageKind::kOutOfStep, 1}}},
    {"Utf16MarkThenUtf8",       "\xFF\xFE" "L1,θ1\n1,2\n",               ByteOrderMark::kUtf16Le,    "L1,θ1\n1,2\n",
     {{DamageKind::kUtf8AfterUtf16Mark, 1}}},
    // Damage of one kind on one line is noted once, however often it comes.
    {"Utf16LoneSurrogatesOnALine", "\xFF\xFE" "\x00\xD8" "1\0" "\x00\xD8" "2\0" "\x00\xD8" "\n\0"s,
     ByteOrderMark::kUtf16Le, "\xEF\xBF\xBD" "1\xEF\xBF\xBD" "2\xEF\xBF\xBD\n", {{DamageKind::kBrokenUnit, 1}}},
    {"EmptyInput",              "",                                     ByteOrderMark::kNone,       ""},
};
// clang-format on

class DecodeCases : public ::testing::TestWithParam<DecodeCase> {};

// The mark is asked for before any read, so the source has to examine the start by itself. Damage
// is compared after the last read, because some kinds show only at the end of the input.
void ExpectDecoded(ByteSource& raw, std::size_t chunk) {
  DecodingSource source(raw);
  EXPECT_EQ(source.Mark(), DecodeCases::GetParam().mark);
  EXPECT_EQ(ReadAll(source, chunk), DecodeCases::GetParam().text);
  const std::vector<EncodingDamage> damage(source.Damage().begin(), source.Damage().end());
  EXPECT_EQ(damage, DecodeCases::GetParam().damage);
}

TEST_P(DecodeCases, DecodesWholeInput) {
  MemorySource raw(GetParam().input);
  ExpectDecoded(raw, 4096);
}

// Cuts everything that can be cut: the mark, the two bytes of a UTF-16 unit and the halves of a
// surrogate pair. On the way out, the four UTF-8 bytes of one character need four reads.
TEST_P(DecodeCases, DecodesByteByByteIntoTinyReads) {
  test_support::TrickleSource raw(GetParam().input, 1);
  ExpectDecoded(raw, 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, DecodeCases, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodingSourceTest, UnmarkedUtf16WhenTheCallerSaysSo) {
  // The literal is split because "\01" would be read as a single octal escape, not as a NUL
  // followed by "1".
  const std::string bytes =
      "L\0"
      "1\0\n\0"s;
  MemorySource raw(bytes);
  DecodingSource source(raw, TextEncoding::kUtf16Le);
  // Naming the encoding does not invent a mark, and the first two bytes are text that must not be
  // dropped as one.
  EXPECT_EQ(source.Mark(), ByteOrderMark::kNone);
  EXPECT_EQ(source.Encoding(), TextEncoding::kUtf16Le);
  EXPECT_EQ(ReadAll(source, 64), "L1\n");
}

// Gives the plan inputs[i] just before write i, as if the input had been recognized between two
// writes. An empty or absent entry tells the plan nothing.
std::string WrittenThrough(EncodingOptions options, const std::vector<std::string>& writes,
                           const std::vector<std::optional<TextEncoding>>& inputs = {}) {
  StringSink out;
  EncodingPlan plan(options);
  EncodingSink sink(out, plan, 1 << 20);
  for (std::size_t i = 0; i < writes.size(); ++i) {
    if (i < inputs.size() && inputs[i]) plan.InputDecided(*inputs[i], false);
    sink.Write(writes[i]);
  }
  // Must come before the text is looked at: held ASCII, a broken tail or a mark with nothing after
  // it may be written only now.
  sink.Finish();
  return out.Text();
}

// Every byte is a write of its own, so θ (CE B8) arrives in two halves. The sink has to keep the
// first until the second comes, then write B8 03.
TEST(EncodingSinkTest, WritesMarkThenConvertsCharactersCutBetweenWrites) {
  const std::string text = "aθ\r\n";
  std::vector<std::string> bytes;
  for (const char byte : text) bytes.emplace_back(1, byte);
  EXPECT_EQ(WrittenThrough({.output = OutputEncoding::kUtf16Le}, bytes),
            "\xFF\xFE"
            "a\0\xB8\x03\r\0\n\0"s);
}

TEST(EncodingSinkTest, BigEndianAndBrokenTail) {
  // CE starts a two-byte character that never ends, so it becomes U+FFFD, written FF FD.
  EXPECT_EQ(WrittenThrough({.output = OutputEncoding::kUtf16Be}, {"a\xCE"}), "\xFE\xFF\0a\xFF\xFD"s);
}

TEST(EncodingSinkTest, MarkAloneForNothingWritten) {
  EXPECT_EQ(WrittenThrough({.output = OutputEncoding::kUtf8WithMark}, {}), "\xEF\xBB\xBF");
}

TEST(EncodingSinkTest, Cp932OutputOfUtf8Text) {
  // U+FFFD has no place in CP932 and comes out as "?".
  EXPECT_EQ(WrittenThrough({.output = OutputEncoding::kCp932}, {"θ1,", "45\xEF\xBF\xBD"}),
            "\x83\xC6"
            "1,45?");
}

// ASCII is held while the input gives no evidence; the input's encoding, once known,
// decides the output's, and with it whether a mark comes first.
TEST(EncodingSinkTest, HeldAsciiTakesTheEncodingDecidedLater) {
  EXPECT_EQ(WrittenThrough({}, {"a,b\n"}), "a,b\n");
  // The second write is already in CP932 and passes unchanged; converting it again would spoil it.
  EXPECT_EQ(WrittenThrough({}, {"a,b\n", "\x83\xC6\n"}, {std::nullopt, TextEncoding::kCp932}), "a,b\n\x83\xC6\n");
  // CP1252 input leads to UTF-8 with a mark. The mark has to precede "a,b", which was written
  // before the encoding was known; that is why ASCII is held.
  EXPECT_EQ(WrittenThrough({}, {"a,b\n", "é\n"}, {std::nullopt, TextEncoding::kCp1252}),
            "\xEF\xBB\xBF"
            "a,b\né\n");
}

TEST(EncodingPlanTest, OwnTextBeyondAsciiWithoutEvidenceIsUtf8WithAMark) {
  EncodingPlan plan({});
  plan.BeforeOwnText();
  EXPECT_EQ(plan.Output(), OutputEncoding::kUtf8WithMark);
  EncodingPlan released({});
  // Once held output is out, a mark can no longer come first, so the same call now settles on
  // plain UTF-8.
  released.HeldOutputReleased();
  released.BeforeOwnText();
  EXPECT_EQ(released.Output(), OutputEncoding::kUtf8);
}

TEST(EncodingPlanTest, KeepsTheInputsEncoding) {
  const std::pair<TextEncoding, OutputEncoding> kept[] = {{TextEncoding::kUtf8, OutputEncoding::kUtf8},
                                                          {TextEncoding::kCp932, OutputEncoding::kCp932},
                                                          {TextEncoding::kUtf16Le, OutputEncoding::kUtf16Le},
                                                          {TextEncoding::kUtf16Be, OutputEncoding::kUtf16Be},
                                                          {TextEncoding::kCp1252, OutputEncoding::kUtf8WithMark}};
  for (const auto& [input, output] : kept) {
    EncodingPlan plan({});
    plan.InputDecided(input, false);
    EXPECT_EQ(plan.Output(), output) << CodecName(input);
  }
  // An output encoding set in the options outranks the input's.
  EncodingPlan forced({.output = OutputEncoding::kUtf8});
  forced.InputDecided(TextEncoding::kCp932, false);
  EXPECT_FALSE(forced.WorksInCp932());
}

// "utf-16" without a byte order means little endian. CP1252 can be named for input but not for
// output.
TEST(EncodingPlanTest, NamesOfTheOptions) {
  EXPECT_EQ(InputEncodingNamed("Shift_JIS"), TextEncoding::kCp932);
  EXPECT_EQ(InputEncodingNamed("windows-1252"), TextEncoding::kCp1252);
  EXPECT_EQ(InputEncodingNamed("utf-16"), TextEncoding::kUtf16Le);
  EXPECT_EQ(InputEncodingNamed("latin1"), std::nullopt);
  EXPECT_EQ(OutputEncodingNamed("UTF-8-BOM"), OutputEncoding::kUtf8WithMark);
  EXPECT_EQ(OutputEncodingNamed("utf-16"), OutputEncoding::kUtf16Le);
  EXPECT_EQ(OutputEncodingNamed("cp1252"), std::nullopt);
}

// The expected text is UTF-8, except where CP932 is decided: there the bytes stay CP932, and a
// broken one becomes "?". The bytes C5 B2 D6 B3 are valid in both encodings and are expected to
// count as CP932 katakana, while CE B8 counts as UTF-8.
struct JudgeCase {
  const char* name;
  std::string input;
  TextEncoding legacy;
  std::optional<TextEncoding> decided;  // empty: ASCII alone
  std::string text;                     // what the batch reads
};

void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.name; }

// 5,119 bytes of plain ASCII, more than the 4,096 that ReadAll asks for at once. Text is thus
// handed out before the first telling byte turns up in row 201. Must stay above kJudgeCases, which
// copies it.
const std::string kAsciiRows = [] {
  std::string rows = "No,L1,L2,T1,T2,P1,P2,memo\r\n";
  for (int row = 1; row <= 200; ++row) rows += std::to_string(row) + ",100,100,45,45,45,45,\r\n";
  return rows;
}();

// clang-format off
const JudgeCase kJudgeCases[] = {
    // name                                input                                          legacy                decided                text
    {"AsciiAloneStaysOpen",                "a,b\n",                                        TextEncoding::kCp932, std::nullopt,          "a,b\n"},
    {"Utf8",                               "L1,θ1\n",                                      TextEncoding::kCp932, TextEncoding::kUtf8,   "L1,θ1\n"},
    {"Cp932AfterManyAsciiRows",            kAsciiRows + "201,1,1,1,1,1,1,\x95\x97\r\n",     TextEncoding::kCp932, TextEncoding::kCp932,  kAsciiRows + "201,1,1,1,1,1,1,\x95\x97\r\n"},
    {"HalfWidthKatakanaThatAreAlsoUtf8",   "1,\xC5\xB2\xD6\xB3\n",                         TextEncoding::kCp932, TextEncoding::kCp932,  "1,\xC5\xB2\xD6\xB3\n"},
    {"GreekIsNotKatakana",                 "\xCE\xB8" "1\n",                              TextEncoding::kCp932, TextEncoding::kUtf8,   "θ1\n"},
    {"Cp1252ReadAsUtf8",                   "caf\xE9,\x80\n",                              TextEncoding::kCp1252, TextEncoding::kCp1252, "café,€\n"},
    {"BrokenByteOfUtf8Replaced",           "θ1,\xFF\n",                                    TextEncoding::kCp932, TextEncoding::kCp932,  "\xCE\xB8" "1,?\n"},
};
// clang-format on

class JudgeCases : public ::testing::TestWithParam<JudgeCase> {};

void ExpectJudged(ByteSource& raw, std::size_t chunk) {
  const JudgeCase& c = JudgeCases::GetParam();
  EncodingPlan plan({.legacy = c.legacy});
  TextInput input(raw, plan, 1 << 20);
  EXPECT_EQ(ReadAll(input, chunk), c.text);
  // Asked after reading, because the plan learns the encoding only when the input reaches a byte
  // beyond ASCII.
  EXPECT_EQ(plan.Input(), c.decided);
}

TEST_P(JudgeCases, JudgesAtTheFirstByteBeyondAscii) {
  MemorySource raw(GetParam().input);
  ExpectJudged(raw, 4096);
}

// The first byte beyond ASCII arrives here without its successor, and the verdict must be the same
// as with the whole input at hand.
TEST_P(JudgeCases, SameInTinyReads) {
  test_support::TrickleSource raw(GetParam().input, 1);
  ExpectJudged(raw, 5);
}

INSTANTIATE_TEST_SUITE_P(Files, JudgeCases, ::testing::ValuesIn(kJudgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A broken character is replaced byte by byte, as GNU iconv judges it.
TEST(TextInputTest, BrokenUtf8IsReplacedNotPassedThrough) {
  MemorySource raw(
      "θ1,"
      "\xE3\x81"
      ",x\n");
  // With the encoding given there is nothing to judge, so the broken bytes cannot turn the text
  // into CP932. E3 81 lacks its third byte, and each of the two becomes a U+FFFD.
  EncodingPlan plan({.input = TextEncoding::kUtf8});
  TextInput input(raw, plan, 1 << 20);
  EXPECT_EQ(ReadAll(input, 4096), "θ1,\xEF\xBF\xBD\xEF\xBF\xBD,x\n");
}

}  // namespace
}  // namespace tsubasami::batch
