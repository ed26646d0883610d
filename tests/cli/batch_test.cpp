/*
 * Sends CSV bytes held in memory through RunBatch and compares the rows written, the error text
 * and the number of data rows. The table of cases runs twice, once from a plain memory source and
 * once from a trickling one with a small buffer, and both runs must give the same result. Separate
 * tests cover the decimal comma, very long fields, the row limit, many rows and random bytes. The
 * decimal separator is shared by the whole process, so a test that changes it has to set it back
 * to ".".
 */
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <string>
#include <vector>

#include "calc/decimal_separator.h"
#include "cli/byte_stream.h"
#include "trickle_source.h"

namespace tsubasami::cli {
namespace {

using namespace std::string_literals;

struct BatchOutput {
  std::string out;
  std::string err;
  std::size_t data_rows = 0;
};

// "rows.csv" is just the label that starts each message, as in "rows.csv:4: sqrt: DOMAIN error";
// the bytes come from the source.
BatchOutput RunOn(ByteSource& source, CsvReaderLimits limits = {}) {
  BatchOutput output;
  StringSink out;
  StringSink err;
  output.data_rows = RunBatch({source, "rows.csv", limits}, out, err);
  output.out = out.Text();
  output.err = err.Text();
  return output;
}

BatchOutput RunOn(const std::string& input, CsvReaderLimits limits = {}) {
  MemorySource source(input);
  return RunOn(source, limits);
}

// The texts are std::string rather than const char* so that a case can hold a NUL byte; such cases
// are written with the s suffix, which keeps the literal's full length.
struct BatchCase {
  const char* name;
  std::string input;
  std::string out;
  std::string err;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

// Has to stand before the table: both are built at start-up in the order they appear, and the
// table's rows are joined from this string.
const std::string kOkRow = "100,100,45,45,45,45";

// Each data row comes back with an outcome and an answer added, and the answer stays empty unless
// the outcome is ok: "1,2,3" becomes "1,2,3,bad-row,". A row of column names gets "outcome,answer"
// instead.
const BatchCase kBatchCases[] = {
    {"EveryOutcome",
     "100,100,45,45,45,45\n"
     "x,100,45,45,45,45\n"
     "0,0,0,0,0,0\n"
     "100,100,135,135,45,45\n"
     "1e155,0,45,45,45,45\n",
     "100,100,45,45,45,45,ok,70.7\n"
     "x,100,45,45,45,45,bad-input,\n"
     "0,0,0,0,0,0,zero-elevation,\n"
     "100,100,135,135,45,45,no-solution,\n"
     "1e155,0,45,45,45,45,overflow,\n",
     "rows.csv:4: sqrt: DOMAIN error\n"},
    {"ColumnNamesKeptAndExtended",
     "L1,L2,θ1,θ2,φ1,φ2\n" + kOkRow + "\n",
     "L1,L2,θ1,θ2,φ1,φ2,outcome,answer\n" + kOkRow + ",ok,70.7\n", ""},
    {"ColumnNamesAfterCommentsAndBlanks",
     "# flights\n\nL1,L2\n" + kOkRow + "\n",
     "L1,L2,outcome,answer\n" + kOkRow + ",ok,70.7\n", ""},
    {"FirstRowWithANumberIsData",
     "L1,2,T1,T2,P1,P2\n",
     "L1,2,T1,T2,P1,P2,bad-input,\n", ""},
    {"OnlyTheFirstRowCanNameColumns",
     kOkRow + "\nL1,L2,T1,T2,P1,P2\n",
     kOkRow + ",ok,70.7\nL1,L2,T1,T2,P1,P2,bad-input,\n", ""},
    {"WrongFieldCountsAreBadRowsAndBatchGoesOn",
     "1,2,3\n" + kOkRow + ",7\n\"\"\n" + kOkRow + "\n",
     "1,2,3,bad-row,\n" + kOkRow + ",7,bad-row,\n,bad-row,\n" + kOkRow + ",ok,70.7\n", ""},
    {"CommentsAndBlankLinesSkipped",
     "# L1,L2\n\n" + kOkRow + "\n\r\n#0,0,0,0,0,0\n" + kOkRow + "\n",
     kOkRow + ",ok,70.7\n" + kOkRow + ",ok,70.7\n", ""},
    {"TabSeparatedInCommaSeparatedOut",
     "100\t100\t45\t45\t45\t45\n0\t0\t0\t0\t0\t0\n",
     kOkRow + ",ok,70.7\n0,0,0,0,0,0,zero-elevation,\n", ""},
    {"CrLfLineEnds",
     kOkRow + "\r\n" + kOkRow + "\r\n",
     kOkRow + ",ok,70.7\n" + kOkRow + ",ok,70.7\n", ""},
    {"QuotedFieldsRequotedOnlyWhereNeeded",
     "\"100\",\"1,00\",\"4\"\"5\",\"a\nb\",\"#\",45\n",
     "100,\"1,00\",\"4\"\"5\",\"a\nb\",#,45,bad-input,\n", ""},
    {"LeadingHashRequotedInFirstField",
     "\"#100\",100,45,45,45,45\n",
     "\"#100\",100,45,45,45,45,bad-input,\n", ""},
    {"UnclosedQuoteAtEndIsBadRow",
     kOkRow + "\n100,100,45,45,45,\"45\n",
     kOkRow + ",ok,70.7\n100,100,45,45,45,\"45\n\",bad-row,\n",
     "rows.csv:2: quoted field not closed at the end of the input\n"},
    {"TextAfterClosingQuoteIsBadRow",
     "\"100\"0,100,45,45,45,45\n",
     "1000,100,45,45,45,45,bad-row,\n",
     "rows.csv:1: text after a closing quote\n"},
    {"NulInFieldIsBadInput",
     "100\0junk,100,45,45,45,45\n"s,
     "100\0junk,100,45,45,45,45,bad-input,\n"s, ""},
    {"NulRowIsNotColumnNames",
     "100\0,100,45,45,45,45\n"s,
     "100\0,100,45,45,45,45,bad-input,\n"s, ""},
    {"ByteOrderMarkDropped",
     "\xEF\xBB\xBF" + kOkRow + "\n",
     kOkRow + ",ok,70.7\n", ""},
    {"EmptyInput", "", "", ""},
};

class BatchCases : public ::testing::TestWithParam<BatchCase> {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(BatchCases, WritesOneRowPerInputRow) {
  const BatchOutput output = RunOn(GetParam().input);
  EXPECT_EQ(output.out, GetParam().out);
  EXPECT_EQ(output.err, GetParam().err);
}

TEST_P(BatchCases, SameOutputWhenInputTrickles) {
  testing::TrickleSource source(GetParam().input, 3);
  // Some inputs are longer than 64 bytes, so rows cross the end of the buffer. In EveryOutcome the
  // first three rows take 20 + 18 + 12 = 50 bytes, and the fourth, 22 bytes long, runs past byte
  // 64.
  const BatchOutput output = RunOn(source, {.buffer_bytes = 64});
  EXPECT_EQ(output.out, GetParam().out);
  EXPECT_EQ(output.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Rows, BatchCases, ::testing::ValuesIn(kBatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BatchTest, CountsDataRowsButNotColumnNames) {
  // "a,b" names the columns, and the blank line and "#x" are skipped. That leaves "1", which
  // counts although it is a bad row, and the row of six values.
  EXPECT_EQ(RunOn("a,b\n1\n\n#x\n1,2,3,4,5,6\n").data_rows, 2u);
}

// With "," as the decimal separator a value must be quoted in comma-separated rows,
// and needs no quotes in tab-separated ones; either way the output quotes it.
TEST(BatchTest, ReadsCommaDecimalSeparator) {
  SetDecimalSeparator(',');
  const BatchOutput commas = RunOn("\"100,0\",100,45,45,45,\"45,0\"\n");
  const BatchOutput tabs = RunOn("100,0\t100\t45\t45\t45\t45,0\n");
  // Set back at once, because the other tests of this suite read and write with "." and do not set
  // it themselves.
  SetDecimalSeparator('.');
  // The answer keeps its point, 70.7, even while "," is the separator for reading.
  const std::string expected = "\"100,0\",100,45,45,45,\"45,0\",ok,70.7\n";
  EXPECT_EQ(commas.out, expected);
  EXPECT_EQ(tabs.out, expected);
}

TEST(BatchTest, FieldOfMegabytesIsCalculatedAndRepeatedWhole) {
  // 3 << 20 is 3145728 spaces before the number. They must neither spoil the value nor be trimmed
  // from the output.
  const std::string padded = std::string(std::size_t{3} << 20, ' ') + "100";
  const BatchOutput output = RunOn(padded + ",100,45,45,45,45\n");
  EXPECT_EQ(output.out, padded + ",100,45,45,45,45,ok,70.7\n");
}

TEST(BatchTest, RowOverLimitKeepsItsPlaceAsBadRow) {
  // The limit of 16 falls between the two rows only when commas are not counted: 18 characters
  // against 14. With commas they have 23 and 19, and the good row would be refused too.
  const BatchOutput output = RunOn("1234567890123,1,1,1,1,1\n" + kOkRow + "\n", {.max_record_bytes = 16});
  EXPECT_EQ(output.out, ",bad-row,\n" + kOkRow + ",ok,70.7\n");
  EXPECT_EQ(output.err, "rows.csv:1: row too long; its fields are left out\n");
}

TEST(BatchTest, ManyRowsAllAnswered) {
  std::string input;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    input += kOkRow + "\n0,0,0,0,0,0\n";
    expected += kOkRow + ",ok,70.7\n0,0,0,0,0,0,zero-elevation,\n";
  }
  const BatchOutput output = RunOn(input);
  EXPECT_EQ(output.data_rows, 40000u);
  EXPECT_EQ(output.out, expected);
}

std::vector<std::vector<std::string>> ReadRows(const std::string& text) {
  MemorySource source(text);
  CsvReader reader(source);
  CsvRecord record;
  std::vector<std::vector<std::string>> rows;
  while (reader.Next(record)) rows.emplace_back(record.fields.begin(), record.fields.end());
  return rows;
}

// Bytes that matter to the layout, digits, and a few others, NUL among them.
std::string RandomInput(std::mt19937& random) {
  static constexpr std::string_view kAlphabet("\",,,\t\n\n\r#  0123456789.-e\0x\x80\xff", 25);
  std::uniform_int_distribution<std::size_t> length(0, 400);
  // Both ends of this distribution can be drawn, hence the - 1.
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string text(length(random), ' ');
  for (char& byte : text) byte = kAlphabet[pick(random)];
  return text;
}

// Whatever the bytes, reading the output back gives every input row with its fields
// unchanged and two more after them.
TEST(BatchTest, RandomBytesKeepEveryRowAndField) {
  // A fixed seed makes a failing round come back on the next run with the same standard library.
  std::mt19937 random(20261215);
  for (int round = 0; round < 500; ++round) {
    const std::string input = RandomInput(random);
    SCOPED_TRACE(::testing::PrintToString(input));
    const auto input_rows = ReadRows(input);
    const auto output_rows = ReadRows(RunOn(input).out);
    ASSERT_EQ(output_rows.size(), input_rows.size());
    for (std::size_t i = 0; i < input_rows.size(); ++i) {
      // Also guards the next line: std::equal with three iterators reads as many output fields as
      // there are input fields, so the output row must not be shorter.
      ASSERT_EQ(output_rows[i].size(), input_rows[i].size() + 2);
      EXPECT_TRUE(std::equal(input_rows[i].begin(), input_rows[i].end(), output_rows[i].begin()));
    }
  }
}

}  // namespace
}  // namespace tsubasami::cli
