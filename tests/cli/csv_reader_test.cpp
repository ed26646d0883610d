/*
 * Checks CsvReader against tables of inputs and the records expected from them. ReadAll drains a
 * reader into a vector and ExpectRecords compares that with the table. Each entry of kReaderCases
 * runs twice, from memory and again in single bytes through a tiny buffer, so a result that
 * depended on chunk boundaries would show. Further tests set low limits, and a second table checks
 * which delimiters and line end the reader reports after its first record.
 */
#include "cli/csv_reader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "trickle_source.h"

namespace tsubasami::cli {
namespace {

using namespace std::string_literals;

struct ExpectedRecord {
  std::vector<std::string> fields;
  std::size_t first_line;
  RecordProblems problems = {};
};

// Each byte of delimiters ends a field. The input is a std::string because some cases contain NUL
// bytes, which a C string would end at; their literals need the s suffix, and "1\0"s "2" is split
// so that \0 and 2 are not read as one octal escape.
struct ReaderCase {
  const char* name;
  std::string delimiters;
  std::string input;
  std::vector<ExpectedRecord> records;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

// Reads until Next returns false. Leaving limits out keeps the reader's defaults; the limit tests
// override a single member by name.
std::vector<ExpectedRecord> ReadAll(ByteSource& source, std::string_view delimiters, CsvReaderLimits limits = {}) {
  CsvReader reader(source, delimiters, limits);
  CsvRecord record;
  std::vector<ExpectedRecord> records;
  while (reader.Next(record)) {
    // The same record object goes into every Next call, so its fields are copied into strings of
    // their own before the next one.
    records.push_back({{record.fields.begin(), record.fields.end()}, record.first_line, record.problems});
  }
  return records;
}

void ExpectRecords(const std::vector<ExpectedRecord>& actual, const std::vector<ExpectedRecord>& expected) {
  // Stops when the counts differ, so that the loop cannot index past the end of actual. ASSERT
  // returns from this helper only; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(actual[i].fields, expected[i].fields);
    EXPECT_EQ(actual[i].first_line, expected[i].first_line);
    EXPECT_EQ(actual[i].problems, expected[i].problems);
  }
}

constexpr RecordProblems kTextAfterQuote{.text_after_quote = true};
constexpr RecordProblems kUnclosedQuote{.unclosed_quote = true};
constexpr RecordProblems kTooLong{.too_long = true};
// Must stay above kReaderCases, whose initializer uses it: globals of one file that are
// initialized at run time are set up in the order they are written.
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
    {"BlankLinesSkipped",                ",",        "\n\n1,2\n\r\n\n3,4\n\n",          {{{"1", "2"}, 3}, {{"3", "4"}, 6}}},
    {"BlankCrLinesSkipped",              ",",        "\r\r1\r\r2",                      {{{"1"}, 3}, {{"2"}, 5}}},
    {"CommentLinesSkipped",              ",",        "# head\n1,2\n#x,y\n3,4\n# tail",  {{{"1", "2"}, 2}, {{"3", "4"}, 4}}},
    {"CommentLinesWithCrLfAndCr",        ",",        "# a\r\n# b\r1\r\n",               {{{"1"}, 3}}},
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
    {"TextAfterClosingQuote",            ",",        "\"12\"3,4\n",                     {{{"123", "4"}, 1, kTextAfterQuote}}},
    {"CrAfterClosingQuoteEndsLine",      ",",        "\"1\"\r2\n",                      {{{"1"}, 1}, {{"2"}, 2}}},
    {"UnclosedQuoteRunsToEnd",           ",",        "1,2\n3,\"4\n5,6",                 {{{"1", "2"}, 1}, {{"3", "4\n5,6"}, 2, kUnclosedQuote}}},
    {"NulBytesAreData",                  ",",        "1\0"s "2,\0\n"s,                  {{{"1\0"s "2", "\0"s}, 1}}},
    {"ByteOrderMarkIsData",              ",",        kBom + "1,2\n",                    {{{kBom + "1", "2"}, 1}}},
    {"EmptyInput",                       ",",        "",                                {}},
    {"OnlyCommentsAndBlanks",            ",",        "#a\n\n#b",                        {}},
};
// clang-format on

class CsvReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(CsvReaderCases, ReadsRecordsInOneChunk) {
  MemorySource source(GetParam().input);
  ExpectRecords(ReadAll(source, GetParam().delimiters), GetParam().records);
}

// The same records whatever the chunks the bytes arrive in.
TEST_P(CsvReaderCases, ReadsRecordsByteByByte) {
  // With a buffer of 4 bytes even the five of "1,#2\n" do not fit at once, so an open quote or a
  // CR waiting for its LF has to be remembered across reads.
  test_support::TrickleSource source(GetParam().input, 1);
  ExpectRecords(ReadAll(source, GetParam().delimiters, {.buffer_bytes = 4}), GetParam().records);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, CsvReaderCases, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReaderLimitsTest, RecordOverByteLimitLosesFieldsAndReadingGoesOn) {
  MemorySource source("12345,6789\n1234,5\n\"12345\n6789\"\nok\n");
  ExpectRecords(ReadAll(source, ",", {.max_record_bytes = 8}),
                {{{}, 1, kTooLong}, {{"1234", "5"}, 2}, {{}, 3, kTooLong}, {{"ok"}, 5}});
}

TEST(CsvReaderLimitsTest, RecordOverFieldLimitLosesFields) {
  MemorySource source("1,2,3,4\n1,2,3\n");
  // The limit itself is allowed: three fields pass, and a fourth empties the whole record instead
  // of cutting it to three.
  ExpectRecords(ReadAll(source, ",", {.max_fields = 3}), {{{}, 1, kTooLong}, {{"1", "2", "3"}, 2}});
}

TEST(CsvReaderLimitsTest, UnclosedQuoteOverLimitSaysBoth) {
  MemorySource source("1,\"2\n3,4\n5,6\n");
  // The quote opened before 2 never closes, so everything after it belongs to one record, which is
  // consumed to the end and reported once with both problems.
  ExpectRecords(ReadAll(source, ",", {.max_record_bytes = 4}),
                {{{}, 1, {.unclosed_quote = true, .too_long = true}}});
}

TEST(CsvReaderLimitsTest, FieldOfMegabytesIsKeptWhole) {
  const std::string huge(std::size_t{5} << 20, '7');
  const std::string input = "1,\"" + huge + "\",2\n3\n";
  MemorySource source(input);
  ExpectRecords(ReadAll(source, ","), {{{"1", huge, "2"}, 1}, {{"3"}, 2}});
}

// delimiters_met is compared as text, so its order counts: for 1,5;2 it is ",;", although the
// reader is given the set as "\t;,".
struct LineEndCase {
  const char* name;
  std::string input;
  std::string delimiters_met;
  LineEnd line_end;
};

// gtest finds this by the argument's namespace, so it must stay in the one that holds LineEndCase.
void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class FirstRecordCases : public ::testing::TestWithParam<LineEndCase> {};

// What the dialect is told from: the delimiters outside quotes and the line end.
TEST_P(FirstRecordCases, TellsDelimitersMetAndLineEnd) {
  MemorySource source(GetParam().input);
  CsvReader reader(source, "\t;,");
  CsvRecord record;
  // Only the first record is read. In the kCr case the tab is inside quotes and does not count,
  // and the d after the CR already belongs to the next record. Input that stops without a line end
  // gives kNone.
  ASSERT_TRUE(reader.Next(record));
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
}  // namespace tsubasami::cli
