/*
 * Feeds CsvReader small texts and compares the records it gives with tables of expected ones.
 * ReadAll drains a reader into owned copies and ExpectRecords compares them, so the same table
 * serves a source in memory and a TrickleSource that hands the bytes on in small chunks; a
 * difference between those runs points to state lost where a chunk or the buffer ends. Later tests
 * call Next themselves to look at what ReadAll drops: the joined text, the plain delimiter, and
 * the delimiters and line end met.
 */
#include "batch/csv_reader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "trickle_source.h"

namespace tsubasami::batch {
namespace {

using namespace std::string_literals;

// Copy of a CsvRecord that owns its texts, since the fields of a record are views into its joined
// text. The defaults let a table row leave out problems and comment for an ordinary record.
struct ExpectedRecord {
  std::vector<std::string> fields;
  std::size_t first_line;
  RecordProblems problems = {};
  // A comment line comes as one field with its # and delimiters kept, so this flag is what tells
  // it from a row of one field.
  bool comment = false;
};

struct ReaderCase {
  const char* name;
  std::string delimiters;
  std::string input;
  std::vector<ExpectedRecord> records;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

std::vector<ExpectedRecord> ReadAll(ByteSource& source, std::string_view delimiters, CsvReaderLimits limits = {}) {
  CsvReader reader(source, delimiters, limits);
  CsvRecord record;
  std::vector<ExpectedRecord> records;
  while (reader.Next(record)) {
    // Copied before the next call, because Next fills the same record again and the views would
    // then no longer show these fields.
    records.push_back(
        {{record.fields.begin(), record.fields.end()}, record.first_line, record.problems, record.comment});
  }
  return records;
}

void ExpectRecords(const std::vector<ExpectedRecord>& actual, const std::vector<ExpectedRecord>& expected) {
  // A wrong count ends this function here, so the loop never indexes past the end of actual; the
  // calling test itself goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(actual[i].fields, expected[i].fields);
    EXPECT_EQ(actual[i].first_line, expected[i].first_line);
    EXPECT_EQ(actual[i].problems, expected[i].problems);
    EXPECT_EQ(actual[i].comment, expected[i].comment);
  }
}

constexpr RecordProblems kUnclosedQuote{.unclosed_quote = true};
constexpr RecordProblems kTooLong{.too_long = true};
// Must stand above kReaderCases, which uses it: globals of one file that are set up at run time
// are initialised in order of definition.
const std::string kBom = "\xEF\xBB\xBF";

// clang-format off
const ReaderCase kReaderCases[] = {
    // name                              delimiters  input                              records
    {"CommaRows",                        ",",        "1,2\n3,4\n",                      {{{"1", "2"}, 1}, {{"3", "4"}, 2}}},
    {"TabRows",                          "\t",       "1\t2\n3\t4\n",                    {{{"1", "2"}, 1}, {{"3", "4"}, 2}}},
    {"SemicolonRowsKeepCommaDecimals",   ";",        "1,5;2\n3,5;4\n",                  {{{"1,5", "2"}, 1}, {{"3,5", "4"}, 2}}},
    {"OtherCandidatesAreText",           ",",        "a;b\tc,d\n",                      {{{"a;b\tc", "d"}, 1}}},
    {"EveryDelimiterGivenEndsFields",    ",;\t",     "a;b\tc,d\n",                      {{{"a", "b", "c", "d"}, 1}}},
    {"CrLfLineEnds",                     ",",        "1,2\r\n3,4\r\n",                  {{{"1", "2"}, 1}, {{"3", "4"}, 2}}},
    {"CrLineEnds",                       ",",        "1,2\r3,4\r",                      {{{"1", "2"}, 1}, {{"3", "4"}, 2}}},
    {"MixedLineEndsCountOnce",           ",",        "1\r\n2\r3\n4",                    {{{"1"}, 1}, {{"2"}, 2}, {{"3"}, 3}, {{"4"}, 4}}},
    {"LastLineWithoutLineEnd",           ",",        "1,2\n3,4",                        {{{"1", "2"}, 1}, {{"3", "4"}, 2}}},
    {"BlankLinesAreRecords",             ",",        "\n\n1,2\n\r\n\n3,4\n\n",          {{{""}, 1}, {{""}, 2}, {{"1", "2"}, 3}, {{""}, 4}, {{""}, 5}, {{"3", "4"}, 6}, {{""}, 7}}},
    {"BlankCrLines",                     ",",        "\r\r1\r\r2",                      {{{""}, 1}, {{""}, 2}, {{"1"}, 3}, {{""}, 4}, {{"2"}, 5}}},
    {"CommentLinesWhole",                ",",        "# head\n1,2\n#x,y\n3,4\n# tail",  {{{"# head"}, 1, {}, true}, {{"1", "2"}, 2}, {{"#x,y"}, 3, {}, true}, {{"3", "4"}, 4}, {{"# tail"}, 5, {}, true}}},
    {"CommentLinesWithCrLfAndCr",        ",",        "# a\r\n# b\r1\r\n",               {{{"# a"}, 1, {}, true}, {{"# b"}, 2, {}, true}, {{"1"}, 3}}},
    {"CommentKeepsQuotesAsTheyStand",    ",",        "#\"a,\"b\n1\n",                    {{{"#\"a,\"b"}, 1, {}, true}, {{"1"}, 2}}},
    {"HashAfterLineStartIsText",         ",",        "1,#2\n",                          {{{"1", "#2"}, 1}}},
    {"SpacesAreKept",                    ",",        " 1 , 2 \n",                       {{{" 1 ", " 2 "}, 1}}},
    {"EmptyLastField",                   ",",        "1,2,\n",                          {{{"1", "2", ""}, 1}}},
    {"DelimiterOnlyIsTwoEmptyFields",    ",",        ",\n",                             {{{"", ""}, 1}}},
    {"QuotedEmptyIsNotBlank",            ",",        "\"\"\n",                          {{{""}, 1}}},
    {"QuotedDelimiter",                  ",",        "\"1,5\",2\n",                     {{{"1,5", "2"}, 1}}},
    {"DoubledQuotes",                    ",",        "\"say \"\"hi\"\"\",x\n",          {{{"say \"hi\"", "x"}, 1}}},
    {"QuotedLineBreakCountsLines",       ",",        "\"a\nb\",c\nd,e\n",               {{{"a\nb", "c"}, 1}, {{"d", "e"}, 3}}},
    {"QuotedCrLfIsKeptAndCountedOnce",   ",",        "\"a\r\nb\"\r\nc\n",               {{{"a\r\nb"}, 1}, {{"c"}, 3}}},
    {"QuotedCrCountsLine",               ",",        "\"a\rb\",c\rd\r",                 {{{"a\rb", "c"}, 1}, {{"d"}, 3}}},
    {"QuotedHashAtLineStart",            ",",        "\"#1\",2\n",                      {{{"#1", "2"}, 1}}},
    {"QuoteInsideUnquotedIsText",        ",",        "12\"3,4\n",                       {{{"12\"3", "4"}, 1}}},
    {"TextAfterClosingQuoteIsText",      ",",        "\"12\"3,4\n",                     {{{"123", "4"}, 1}}},
    {"QuotedWordThenMore",               ",",        "1,\"風\" 強い\n",                  {{{"1", "風 強い"}, 1}}},
    {"CrAfterClosingQuoteEndsLine",      ",",        "\"1\"\r2\n",                      {{{"1"}, 1}, {{"2"}, 2}}},
    {"UnclosedQuoteRunsToEnd",           ",",        "1,2\n3,\"4\n5,6",                 {{{"1", "2"}, 1}, {{"3", "4\n5,6"}, 2, kUnclosedQuote}}},
    {"NulBytesAreData",                  ",",        "1\0"s "2,\0\n"s,                  {{{"1\0"s "2", "\0"s}, 1}}},
    {"ByteOrderMarkIsData",              ",",        kBom + "1,2\n",                    {{{kBom + "1", "2"}, 1}}},
    {"EmptyInput",                       ",",        "",                                {}},
    {"OnlyCommentsAndBlanks",            ",",        "#a\n\n#b",                        {{{"#a"}, 1, {}, true}, {{""}, 2}, {{"#b"}, 3, {}, true}}},
};
// clang-format on

class CsvReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(CsvReaderCases, ReadsRecordsInOneChunk) {
  MemorySource source(GetParam().input);
  ExpectRecords(ReadAll(source, GetParam().delimiters), GetParam().records);
}

// The same records whatever the chunks the bytes arrive in.
TEST_P(CsvReaderCases, ReadsRecordsByteByByte) {
  test_support::TrickleSource source(GetParam().input, 1);
  // With 1 byte per read, the reader meets a CR before it can know whether an LF follows, and a
  // closing quote before it can know whether a second one doubles it.
  ExpectRecords(ReadAll(source, GetParam().delimiters, {.buffer_bytes = 4}), GetParam().records);
}

// Chunks of a few bytes end the buffer inside a run of plain fields, which are read in
// one pass while their bytes are in the buffer.
TEST_P(CsvReaderCases, ReadsRecordsInChunksOfFewBytes) {
  for (const std::size_t chunk : {2u, 3u, 5u}) {
    SCOPED_TRACE("chunks of " + std::to_string(chunk));
    test_support::TrickleSource source(GetParam().input, chunk);
    ExpectRecords(ReadAll(source, GetParam().delimiters, {.buffer_bytes = 8}), GetParam().records);
  }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, CsvReaderCases, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The limits count field contents and fields, not the delimiters between them, in
// whatever chunks the bytes arrive.
TEST(CsvReaderLimitsTest, RecordOverByteLimitLosesFieldsAndReadingGoesOn) {
  for (const std::size_t chunk : {1u, 3u, 64u}) {
    SCOPED_TRACE("chunks of " + std::to_string(chunk));
    test_support::TrickleSource source("12345,6789\n1234,5\n1,2,3,4,5,6,7,8\n\"12345\n6789\"\nok\n", chunk);
    ExpectRecords(ReadAll(source, ",", {.max_record_bytes = 8, .buffer_bytes = 16}),
                  {{{}, 1, kTooLong},
                   {{"1234", "5"}, 2},
                   {{"1", "2", "3", "4", "5", "6", "7", "8"}, 3},
                   {{}, 4, kTooLong},
                   {{"ok"}, 6}});
  }
}

TEST(CsvReaderLimitsTest, RecordOverFieldLimitLosesFields) {
  for (const std::size_t chunk : {1u, 3u, 64u}) {
    SCOPED_TRACE("chunks of " + std::to_string(chunk));
    // Empty fields count: 1,2,,, has five, two over the limit, while exactly three are kept.
    test_support::TrickleSource source("1,2,3,4\n1,2,3\n1,2,,,\n", chunk);
    ExpectRecords(ReadAll(source, ",", {.max_fields = 3, .buffer_bytes = 8}),
                  {{{}, 1, kTooLong}, {{"1", "2", "3"}, 2}, {{}, 3, kTooLong}});
  }
}

TEST(CsvReaderLimitsTest, UnclosedQuoteOverLimitSaysBoth) {
  // The open quote takes in the rest of the input, 10 bytes after the 1 and so over the limit of
  // 4. The reader must go on to the end past the limit, or it could not tell that the quote is
  // never closed.
  MemorySource source("1,\"2\n3,4\n5,6\n");
  ExpectRecords(ReadAll(source, ",", {.max_record_bytes = 4}),
                {{{}, 1, {.unclosed_quote = true, .too_long = true}}});
}

TEST(CsvReaderLimitsTest, FieldOfMegabytesIsKeptWhole) {
  // 5 << 20 is 5242880 bytes, so the test also holds the default limits to allowing at least that
  // much in one record.
  const std::string huge(std::size_t{5} << 20, '7');
  const std::string input = "1,\"" + huge + "\",2\n3\n";
  MemorySource source(input);
  ExpectRecords(ReadAll(source, ","), {{{"1", huge, "2"}, 1}, {{"3"}, 2}});
}

struct JoinedCase {
  const char* name;
  std::string delimiters;
  std::string input;
  std::string joined;
  // The delimiter with which joined can be written back as it stands, or NUL when it cannot. A
  // comma in a semicolon row, or either of the two in a tab row, still counts as plain; a
  // semicolon among commas or a tab among semicolons does not, nor does a row with a quote or a
  // reader given several delimiters.
  char plain_delimiter;
};

void PrintTo(const JoinedCase& c, std::ostream* os) { *os << c.name; }

class JoinedCases : public ::testing::TestWithParam<JoinedCase> {};

// The record in one piece, its fields views into it at their places, and whether its
// fields can be written back as they stand.
TEST_P(JoinedCases, HoldsTheFieldsInOnePiece) {
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, GetParam().input.size()}) {
    SCOPED_TRACE("chunks of " + std::to_string(chunk));
    test_support::TrickleSource source(GetParam().input, chunk);
    CsvReader reader(source, GetParam().delimiters, {.buffer_bytes = 8});
    CsvRecord record;
    ASSERT_TRUE(reader.Next(record));
    EXPECT_EQ(record.joined, GetParam().joined);
    EXPECT_EQ(record.plain_delimiter, GetParam().plain_delimiter);
    std::size_t begin = 0;
    for (const std::string_view field : record.fields) {
      // Compares addresses, not text: the view must point into joined at this place, so the views
      // hold only while the record is kept unchanged.
      EXPECT_EQ(field.data(), record.joined.data() + begin);
      // Steps over the field and the one byte of delimiter after it; for 1,2,3 begin goes 0, 2, 4,
      // 6.
      begin += field.size() + 1;
    }
    // The last step counts a delimiter that is not there, hence the + 1: 6 for the 5 bytes of
    // 1,2,3, and 1 for a single empty field.
    EXPECT_EQ(begin, record.joined.size() + 1);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Records, JoinedCases, ::testing::Values(
    // name                              delimiters  input                         joined               plain
    JoinedCase{"PlainCommaRow",          ",",        "100,100,45,,45,45\n",        "100,100,45,,45,45", ','},
    JoinedCase{"PlainSemicolonDecimals", ";",        "1,5;2,5;x\r\n",              "1,5;2,5;x",         ';'},
    JoinedCase{"PlainTabRowWithTexts",   "\t",       "a;b\t1,5\t風\n",             "a;b\t1,5\t風",      '\t'},
    JoinedCase{"QuotedFieldIsNotPlain",  ",",        "1,\"2\",3\n",                "1,2,3",             '\0'},
    JoinedCase{"QuotedDelimiterInside",  ",",        "\"1,5\",2\n",                "1,5,2",             '\0'},
    JoinedCase{"QuoteInTextIsNotPlain",  ",",        "12\"3,4\n",                  "12\"3,4",           '\0'},
    JoinedCase{"SemicolonAmongCommas",   ",",        "1;2,3\n",                    "1;2,3",             '\0'},
    JoinedCase{"TabAmongSemicolons",     ";",        "1\t2;3\n",                   "1\t2;3",            '\0'},
    JoinedCase{"UnclosedQuote",          ",",        "1,\"2",                      "1,2",               '\0'},
    JoinedCase{"SeveralDelimiters",      ",;\t",     "a;b\tc,d\n",                 "a;b\tc,d",          '\0'},
    JoinedCase{"OneEmptyField",          ",",        "\"\"\n",                     "",                  '\0'}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CsvReaderLimitsTest, RecordOverTheLimitsHasNothingJoined) {
  MemorySource source("1,2,3,4\n");
  CsvReader reader(source, ",", {.max_fields = 3});
  CsvRecord record;
  ASSERT_TRUE(reader.Next(record));
  EXPECT_TRUE(record.joined.empty());
  EXPECT_EQ(record.plain_delimiter, '\0');
}

struct LineEndCase {
  const char* name;
  std::string input;
  // Delimiters found outside quotes. For 1,5;2 the comma is expected first, although the reader is
  // given the semicolon before it.
  std::string delimiters_met;
  LineEnd line_end;
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class FirstRecordCases : public ::testing::TestWithParam<LineEndCase> {};

// What the dialect is told from: the delimiters outside quotes and the line end.
TEST_P(FirstRecordCases, TellsDelimitersMetAndLineEnd) {
  MemorySource source(GetParam().input);
  CsvReader reader(source, "\t;,");
  CsvRecord record;
  ASSERT_TRUE(reader.Next(record));
  // Asked after one record only: in the Cr case another, d, still follows, and reading it would
  // end at the end of input instead of at a line end.
  EXPECT_EQ(reader.DelimitersMet(), GetParam().delimiters_met);
  EXPECT_EQ(reader.LastLineEnd(), GetParam().line_end);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FirstRecordCases,
                         ::testing::Values(LineEndCase{"CommaLf", "a,b\n", ",", LineEnd::kLf},
                                           LineEndCase{"SemicolonAndCommaCrLf", "1,5;2\r\n", ",;", LineEnd::kCrLf},
                                           LineEndCase{"QuotedTabIsNotMetCr", "\"a\tb\";c\rd", ";", LineEnd::kCr},
                                           LineEndCase{"TabAtEndOfInput", "a\tb", "\t", LineEnd::kNone}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsubasami::batch
