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

struct ReaderCase {
  const char* name;
  std::string input;
  std::vector<ExpectedRecord> records;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

std::vector<ExpectedRecord> ReadAll(ByteSource& source, CsvReaderLimits limits = {}) {
  CsvReader reader(source, limits);
  CsvRecord record;
  std::vector<ExpectedRecord> records;
  while (reader.Next(record)) {
    records.push_back({{record.fields.begin(), record.fields.end()}, record.first_line, record.problems});
  }
  return records;
}

void ExpectRecords(const std::vector<ExpectedRecord>& actual, const std::vector<ExpectedRecord>& expected) {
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
const std::string kBom = "\xEF\xBB\xBF";

const ReaderCase kReaderCases[] = {
    // name                              input                              records
    {"CommaRows",                        "1,2\n3,4\n",                      {{{"1", "2"}, 1}, {{"3", "4"}, 2}}},
    {"TabRows",                          "1\t2\n3\t4\n",                    {{{"1", "2"}, 1}, {{"3", "4"}, 2}}},
    {"CommaIsTextOnceTabsSeparate",      "1,5\t2\n3,5\t4\n",                {{{"1,5", "2"}, 1}, {{"3,5", "4"}, 2}}},
    {"TabLaterIsTextInCommaRows",        "a,b\nc\td\n",                     {{{"a", "b"}, 1}, {{"c\td"}, 2}}},
    {"TabAnywhereInFirstRowDecides",     "a,b\tc\n",                        {{{"a,b", "c"}, 1}}},
    {"QuotedTabDecidesNothing",          "\"a\tb\",c\n",                    {{{"a\tb", "c"}, 1}}},
    {"BlankLineDecidesNothing",          "\n1,5\t2\n",                      {{{"1,5", "2"}, 2}}},
    {"CommentAfterBlankDecidesNothing",  "\n# a,b\n1\t2\n",                 {{{"1", "2"}, 3}}},
    {"StrayQuoteHidesNoTab",             "x\"y\t2\n3\t4\n",                  {{{"x\"y", "2"}, 1}, {{"3", "4"}, 2}}},
    {"StrayQuoteReachesNoLaterLine",     "a\"b,1\n2,3\n5\t6\n",              {{{"a\"b", "1"}, 1}, {{"2", "3"}, 2}, {{"5\t6"}, 3}}},
    {"CrLfLineEnds",                     "1,2\r\n3,4\r\n",                  {{{"1", "2"}, 1}, {{"3", "4"}, 2}}},
    {"LoneCrIsText",                     "1\r2,3\n",                        {{{"1\r2", "3"}, 1}}},
    {"CrAtEndOfInputEndsLine",           "1,2\r",                           {{{"1", "2"}, 1}}},
    {"LastLineWithoutLineEnd",           "1,2\n3,4",                        {{{"1", "2"}, 1}, {{"3", "4"}, 2}}},
    {"BlankLinesSkipped",                "\n\n1,2\n\r\n\n3,4\n\n",          {{{"1", "2"}, 3}, {{"3", "4"}, 6}}},
    {"CommentLinesSkipped",              "# head\n1,2\n#x,y\n3,4\n# tail",  {{{"1", "2"}, 2}, {{"3", "4"}, 4}}},
    {"HashAfterLineStartIsText",         "1,#2\n",                          {{{"1", "#2"}, 1}}},
    {"SpacesAreKept",                    " 1 , 2 \n",                       {{{" 1 ", " 2 "}, 1}}},
    {"EmptyLastField",                   "1,2,\n",                          {{{"1", "2", ""}, 1}}},
    {"DelimiterOnlyIsTwoEmptyFields",    ",\n",                             {{{"", ""}, 1}}},
    {"QuotedEmptyIsNotBlank",            "\"\"\n",                          {{{""}, 1}}},
    {"QuotedDelimiter",                  "\"1,5\",2\n",                     {{{"1,5", "2"}, 1}}},
    {"DoubledQuotes",                    "\"say \"\"hi\"\"\",x\n",          {{{"say \"hi\"", "x"}, 1}}},
    {"QuotedLineBreakCountsLines",       "\"a\nb\",c\nd,e\n",               {{{"a\nb", "c"}, 1}, {{"d", "e"}, 3}}},
    {"QuotedCrLfIsKept",                 "\"a\r\nb\"\r\n",                  {{{"a\r\nb"}, 1}}},
    {"QuotedHashAtLineStart",            "\"#1\",2\n",                      {{{"#1", "2"}, 1}}},
    {"QuoteInsideUnquotedIsText",        "12\"3,4\n",                       {{{"12\"3", "4"}, 1}}},
    {"TextAfterClosingQuote",            "\"12\"3,4\n",                     {{{"123", "4"}, 1, kTextAfterQuote}}},
    {"CrAfterClosingQuoteIsText",        "\"1\"\r2\n",                      {{{"1\r2"}, 1, kTextAfterQuote}}},
    {"UnclosedQuoteRunsToEnd",           "1,2\n3,\"4\n5,6",                 {{{"1", "2"}, 1}, {{"3", "4\n5,6"}, 2, kUnclosedQuote}}},
    {"NulBytesAreData",                  "1\0"s "2,\0\n"s,                  {{{"1\0"s "2", "\0"s}, 1}}},
    {"ByteOrderMarkDropped",             kBom + "1,2\n",                    {{{"1", "2"}, 1}}},
    {"ByteOrderMarkLaterIsText",         "1\n" + kBom + "2\n",              {{{"1"}, 1}, {{kBom + "2"}, 2}}},
    {"EmptyInput",                       "",                                {}},
    {"OnlyCommentsAndBlanks",            "#a\n\n#b",                        {}},
};

class CsvReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(CsvReaderCases, ReadsRecordsInOneChunk) {
  MemorySource source(GetParam().input);
  ExpectRecords(ReadAll(source), GetParam().records);
}

// The same records whatever the chunks the bytes arrive in. (The buffer holds the
// first row whole, so that the delimiter is chosen from all of it.)
TEST_P(CsvReaderCases, ReadsRecordsByteByByte) {
  testing::TrickleSource source(GetParam().input, 1);
  ExpectRecords(ReadAll(source, {.buffer_bytes = 64}), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CsvReaderCases, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReaderLimitsTest, RecordOverByteLimitLosesFieldsAndReadingGoesOn) {
  MemorySource source("12345,6789\n1234,5\n\"12345\n6789\"\nok\n");
  ExpectRecords(ReadAll(source, {.max_record_bytes = 8}),
                {{{}, 1, kTooLong},
                 {{"1234", "5"}, 2},
                 {{}, 3, kTooLong},
                 {{"ok"}, 5}});
}

TEST(CsvReaderLimitsTest, RecordOverFieldLimitLosesFields) {
  MemorySource source("1,2,3,4\n1,2,3\n");
  ExpectRecords(ReadAll(source, {.max_fields = 3}),
                {{{}, 1, kTooLong}, {{"1", "2", "3"}, 2}});
}

TEST(CsvReaderLimitsTest, UnclosedQuoteOverLimitSaysBoth) {
  MemorySource source("1,\"2\n3,4\n5,6\n");
  ExpectRecords(ReadAll(source, {.max_record_bytes = 4}), {{{}, 1, {.unclosed_quote = true, .too_long = true}}});
}

TEST(CsvReaderLimitsTest, FieldOfMegabytesIsKeptWhole) {
  const std::string huge(std::size_t{5} << 20, '7');
  const std::string input = "1,\"" + huge + "\",2\n3\n";
  MemorySource source(input);
  ExpectRecords(ReadAll(source), {{{"1", huge, "2"}, 1}, {{"3"}, 2}});
}

}  // namespace
}  // namespace tsubasami::cli
