/*
 * Runs short CSV texts through DialectReader and compares what it finds with tables of expected
 * results. One suite checks delimiter and line end, then reads the records to show that looking
 * ahead lost no input; the other checks where the table starts and of which kind it is. Both set
 * the decimal separator before every case, because a comma may be a decimal mark or a delimiter.
 * Two single tests cover the limit of the header search and columns chosen by letter.
 */
#include "batch/dialect.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "batch/encoding/file_text.h"
#include "batch/io/byte_stream.h"
#include "calc/decimal_separator.h"
#include "trickle_source.h"

namespace tsubasami::batch {
namespace {

struct DialectCase {
  const char* name;
  std::string input;
  // '\0' leaves the choice to the reader. With ';' the line "a,b;c" splits into "a,b" and "c".
  char forced;
  char delimiter;
  LineEnd line_end;
  std::vector<std::string> fields;  // of every record, one after the other
};

// GoogleTest finds this by argument-dependent lookup. Without it a failure would dump the whole
// struct, with inputs of over 100,000 bytes.
void PrintTo(const DialectCase& c, std::ostream* os) { *os << c.name; }

// 100,003 bytes, used twice in one case, so that the first tab comes after more than 200,000
// bytes. It must stay above kDialectCases, whose initializer copies it.
const std::string kLongComment = "# " + std::string(100000, 'x') + "\n";
// Puts the first tab at offset 100,001, inside the very first record. The spaces are expected back
// as part of the field.
const std::string kLongField = std::string(100000, ' ') + "1";

// clang-format off
const DialectCase kDialectCases[] = {
    // name                           input                                      forced  delimiter  line end        fields
    {"CommaNames",                    "L1,L2,θ1,θ2,φ1,φ2\n",                     '\0',   ',',       LineEnd::kLf,   {"L1", "L2", "θ1", "θ2", "φ1", "φ2"}},
    {"SemicolonNamesCrLf",            "L1;L2;θ1;θ2;φ1;φ2\r\n",                   '\0',   ';',       LineEnd::kCrLf, {"L1", "L2", "θ1", "θ2", "φ1", "φ2"}},
    {"SemicolonBeforeCommaDecimals",  "1,5;2,5;45;45;45;45\n",                   '\0',   ';',       LineEnd::kLf,   {"1,5", "2,5", "45", "45", "45", "45"}},
    {"CommaWhenSemicolonIsInANote",   "100,100,45,45,45,45,a; b\n",              '\0',   ',',       LineEnd::kLf,   {"100", "100", "45", "45", "45", "45", "a; b"}},
    {"CommaNamesWithSemicolonInName", "L1,L2,θ1,θ2,φ1,φ2,a;b\n",                 '\0',   ',',       LineEnd::kLf,   {"L1", "L2", "θ1", "θ2", "φ1", "φ2", "a;b"}},
    {"TabWinsOverCommaDecimals",      "100\t1,5\t45\r",                          '\0',   '\t',      LineEnd::kCr,   {"100", "1,5", "45"}},
    {"QuotedTabDecidesNothing",       "\"a\tb\",c\n",                            '\0',   ',',       LineEnd::kLf,   {"a\tb", "c"}},
    {"BlankAndCommentLinesDecideNothing", "\n# a,b\n1\t2\n",                     '\0',   '\t',      LineEnd::kLf,   {"", "# a,b", "1", "2"}},
    {"TabAfterLongComments",          kLongComment + kLongComment + "1\t2\n",    '\0',   '\t',      LineEnd::kLf,   {kLongComment.substr(0, kLongComment.size() - 1), kLongComment.substr(0, kLongComment.size() - 1), "1", "2"}},
    {"TabAfterLongFirstField",        kLongField + "\t2\n",                      '\0',   '\t',      LineEnd::kLf,   {kLongField, "2"}},
    {"StrayQuoteHidesNoTab",          "x\"y\t2\n",                               '\0',   '\t',      LineEnd::kLf,   {"x\"y", "2"}},
    {"NoDelimiterMeansComma",         "1\n",                                     '\0',   ',',       LineEnd::kLf,   {"1"}},
    {"ForcedDelimiter",               "a,b;c\n",                                 ';',    ';',       LineEnd::kLf,   {"a,b", "c"}},
    {"NoLineEndWritesLf",             "a,b",                                     '\0',   ',',       LineEnd::kLf,   {"a", "b"}},
    {"HeaderUnderATitle",             "春季大会 記録\r\nL1;L2;θ1;θ2;φ1;φ2\r\n",    '\0',   ';',       LineEnd::kCrLf, {"春季大会 記録", "L1", "L2", "θ1", "θ2", "φ1", "φ2"}},
    {"TitleWithACommaUnderWhichNoHeaderIs", "Launch, day\nL1;L2;θ1;θ2;φ1;φ2\n",     '\0',   ';',       LineEnd::kLf,   {"Launch, day", "L1", "L2", "θ1", "θ2", "φ1", "φ2"}},
    {"SepLineDecides",                "sep=;\n1,5;2\n",                          '\0',   ';',       LineEnd::kLf,   {"sep=", "", "1,5", "2"}},
    {"RowsOfSixNumbersUnderATitle",   "Flights\n100\t100\t45\t45\t45\t45\n",      '\0',   '\t',      LineEnd::kLf,   {"Flights", "100", "100", "45", "45", "45", "45"}},
};
// clang-format on

class DialectCases : public ::testing::TestWithParam<DialectCase> {
 protected:
  // The separator is set outside the fixture, so each case sets it again and does not depend on
  // what another test left.
  void SetUp() override { SetDecimalSeparator('.'); }
};

// Being outside the fixture, it takes the case from GoogleTest's static GetParam, which works only
// while a parameterized test runs.
void ExpectDialect(ByteSource& source, CsvReaderLimits limits) {
  const DialectCase& c = ::testing::TestWithParam<DialectCase>::GetParam();
  const FileText text(false);
  DialectReader reader(source, {.forced_delimiter = c.forced}, limits, text);
  // Asked before the first Next, so the reader must already have looked ahead. The loop below then
  // proves that those bytes are still delivered.
  EXPECT_EQ(reader.GetDialect().delimiter, c.delimiter);
  EXPECT_EQ(reader.GetDialect().line_end, c.line_end);
  CsvRecord record;
  // Holds the fields as strings of their own, since the same record is filled again by the next
  // call. A blank line counts as one empty field: "\n# a,b\n1\t2\n" gives "", "# a,b", "1", "2".
  std::vector<std::string> fields;
  while (reader.Next(record)) fields.insert(fields.end(), record.fields.begin(), record.fields.end());
  EXPECT_EQ(fields, c.fields);
}

TEST_P(DialectCases, TellsDialectAndReadsFromTheStart) {
  MemorySource source(GetParam().input);
  ExpectDialect(source, {});
}

// Most inputs are longer than the 5-byte buffer, such as the 20 bytes of "1,5;2,5;45;45;45;45\n",
// so a record has to survive refills with the same result.
TEST_P(DialectCases, SameWithSmallBuffersAndTinyReads) {
  test_support::TrickleSource source(GetParam().input, 3);
  ExpectDialect(source, {.buffer_bytes = 5});
}

INSTANTIATE_TEST_SUITE_P(Inputs, DialectCases, ::testing::ValuesIn(kDialectCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LayoutCase {
  const char* name;
  std::string input;
  TableLayout::Kind kind;
  // Counted from 0, with titles, blank lines, comments and a "sep=" line included: a header below
  // one title and a line of bare commas starts at 2.
  std::size_t start;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutCases : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
};

// Where the table starts, under the delimiter the first lines choose.
TEST_P(LayoutCases, FindsTheTableUnderItsTitle) {
  MemorySource source(GetParam().input);
  const FileText text(false);
  DialectReader reader(source, {}, {}, text);
  EXPECT_EQ(reader.Layout().kind, GetParam().kind);
  EXPECT_EQ(reader.Layout().start, GetParam().start);
}

using Kind = TableLayout::Kind;
// Has exactly the six values a table needs. Text put in front adds a column: "1," before it makes
// a row of seven that fits a header starting with "No".
const std::string kSixNumbers = "100,100,45,45,45,45\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, LayoutCases, ::testing::Values(
    // name                                  input                                                      kind              start
    LayoutCase{"HeaderFirst",                "L1,L2,θ1,θ2,φ1,φ2\n" + kSixNumbers,                          Kind::kHeader,    0},
    LayoutCase{"HeaderUnderTitleAndBlank",   "2026年 春季ロケット大会 記録\n,,,\nNo,L1,L2,θ1,θ2,φ1,φ2\n1," + kSixNumbers, Kind::kHeader, 2},
    LayoutCase{"HeaderUnderTableName",       "Table 1,,,,,,\nL1,L2,θ1,θ2,φ1,φ2\n" + kSixNumbers,           Kind::kHeader,    1},
    LayoutCase{"HeaderAfterSep",             "sep=,\nL1,L2,θ1,θ2,φ1,φ2\n" + kSixNumbers,                   Kind::kHeader,    1},
    LayoutCase{"DescriptiveNames",           "距離1,距離2,水平角1,水平角2,仰角1,仰角2\n" + kSixNumbers,           Kind::kHeader,    0},
    LayoutCase{"TwoLineHeaderCells",         "\"θ1\n[度]\",\"θ2\n[度]\",L1,L2,φ1,φ2\n" + kSixNumbers,         Kind::kHeader,    0},
    LayoutCase{"RowsFirst",                  kSixNumbers + "L1,L2,θ1,θ2,φ1,φ2\n",                          Kind::kRows,      0},
    LayoutCase{"RowsUnderATitle",            "Flights of May\n" + kSixNumbers,                             Kind::kRows,      1},
    LayoutCase{"RowsUnderARowThatIsNoTitle", "1,2,3\n" + kSixNumbers,                                      Kind::kRows,      0},
    LayoutCase{"SomeNamesStop",              "L1,L2\n1,2\n",                                               Kind::kBadHeader, 0},
    LayoutCase{"DoubledNameBeforeTheRows",   "# flights\nL1,L2,θ1,θ2,φ1,φ2,l1\n" + kSixNumbers,            Kind::kBadHeader, 1},
    LayoutCase{"HeaderAfterAPartialOne",     "L1,L2\nL1,L2,θ1,θ2,φ1,φ2\n" + kSixNumbers,                   Kind::kHeader,    1},
    LayoutCase{"NoTable",                    "No,dist,h,v\nA1,100,100,45,45,45,45,x\n",                     Kind::kNoTable,   0},
    LayoutCase{"OnlyCommentsIsNoTableToSay", "# nothing\n\n",                                              Kind::kRows,      0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(DialectTest, HeaderPastTheTwentiethLineIsNotLookedFor) {
  std::string input;
  // The titles take indexes 0 to 19, which puts the header at index 20, the twenty-first line.
  // Neither it nor the row of numbers below may be found.
  for (int line = 0; line < 20; ++line) input += "title " + std::to_string(line) + "\n";
  input += "L1,L2,θ1,θ2,φ1,φ2\n" + kSixNumbers;
  MemorySource source(input);
  const FileText text(false);
  DialectReader reader(source, {}, {}, text);
  EXPECT_EQ(reader.Layout().kind, Kind::kNoTable);
}

// The names a to f mean nothing to the reader, so only the chosen columns can tell where the rows
// begin. The line just above them, at index 1, becomes the header.
TEST(DialectTest, ColumnsByLetterTakeTheLineAboveTheRowsAsHeader) {
  std::string problem;
  const std::optional<ColumnChoice> choice = ReadColumnChoice("B,C,D,E,F,G", problem);
  // Stops here on a failed parse, as the code below dereferences the choice, and shows the
  // parser's message.
  ASSERT_TRUE(choice) << problem;
  const std::string input = "Title\nNo,a,b,c,d,e,f\n1," + kSixNumbers;
  MemorySource source(input);
  const FileText text(false);
  // The options take the choice by address; it is declared earlier and so outlives the reader.
  DialectReader reader(source, {.columns = &*choice}, {}, text);
  EXPECT_EQ(reader.Layout().kind, Kind::kHeader);
  EXPECT_EQ(reader.Layout().start, 1u);
  // Letters become indexes from 0: B is 1 and G is 6. Column A, the row number, is left out.
  EXPECT_EQ(reader.Layout().header.map.column_of_input, (std::array<std::size_t, 6>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace tsubasami::batch
