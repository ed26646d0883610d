/*
 * Runs the whole batch in memory and compares its output text, messages and tally with expected
 * ones. RunOn feeds a source to RunBatch, then splits the closing summary line from the other
 * messages so that tests can check each alone. Table-driven suites cover inputs answered row by
 * row, column names that stop the batch, and files refused outright; single tests cover the
 * summary, decimal separators, limits, chosen columns and size. The last test feeds random bytes
 * and reads the output back with CsvReader. The decimal separator is state shared between tests,
 * so one that changes it has to restore it.
 */
#include "batch/batch.h"

#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <string>
#include <vector>

#include "batch/dialect.h"
#include "batch/encoding/file_text.h"
#include "batch/io/byte_stream.h"
#include "calc/decimal_separator.h"
#include "trickle_source.h"

namespace tsubasami::batch {
namespace {

using namespace std::string_literals;

// `err` and `summary` come from one sink; after a stopped run the summary stays empty and `err`
// holds everything.
struct BatchOutput {
  std::string out;
  std::string err;      // without the summary line
  std::string summary;  // the last line of err, without its line end
  BatchResult result;
};

BatchOutput RunOn(ByteSource& source, CsvReaderLimits limits = {}, char delimiter = '\0') {
  BatchOutput output;
  StringSink out;
  StringSink err;
  output.result = RunBatch({source, "rows.csv", limits, delimiter}, out, err);
  output.out = out.Text();
  output.err = err.Text();
  // A stopped batch is taken to end without a summary line, so its messages stay whole in err.
  if (!output.result.stopped && output.err.ends_with('\n')) {
    // The search begins before the final line end, so it finds the end of the line above. With
    // "a\nb\n" (size 4) it starts at 2 and finds 1; the summary starts at 2 and is "b", and err is
    // cut to "a\n". With a single line nothing is found, and the summary starts at 0.
    const std::size_t start = output.err.rfind('\n', output.err.size() - 2);
    const std::size_t summary_start = start == std::string::npos ? 0 : start + 1;
    output.summary = output.err.substr(summary_start, output.err.size() - summary_start - 1);
    output.err.erase(summary_start);
  }
  return output;
}

BatchOutput RunOn(const std::string& input, CsvReaderLimits limits = {}, char delimiter = '\0') {
  MemorySource source(input);
  return RunOn(source, limits, delimiter);
}

// A bad-input row explains itself in its note alone, whereas a bad-row is also reported in `err`
// with its line number. An empty `err` therefore means that the summary was the only message.
struct BatchCase {
  const char* name;
  std::string input;
  std::string out;
  std::string err;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

// Six inputs, in the order L1 L2 θ1 θ2 φ1 φ2, that are answered 70.7. These strings stand above
// the case tables because objects in one file are initialised in order of definition, and the
// tables are built from them.
const std::string kOkRow = "100,100,45,45,45,45";
// Follows directly on a row: outcome, answer, empty note and the line end. Cases with another
// delimiter or line end spell it out instead.
const std::string kOk = ",ok,70.7,\n";
// An input that already holds characters beyond ASCII gets no mark unless it began with one: the
// rows with 45度 come back without.
const std::string kBom = "\xEF\xBB\xBF";

// A file of ASCII alone whose notes are not is written in UTF-8 with a mark.
const BatchCase kBatchCases[] = {
    {"EveryOutcomeWithItsNote",
     kOkRow + "\n"
              "x,100,45,45,45,45\n"
              "0,0,0,0,0,0\n"
              "100,100,135,135,45,45\n"
              "1e155,0,45,45,45,45\n",
     kBom + kOkRow + kOk +
         "x,100,45,45,45,45,bad-input,,\"L1: \"\"x\"\" is not a number\"\n"
         "0,0,0,0,0,0,zero-elevation,,φ1 and φ2 are 0\n"
         "100,100,135,135,45,45,no-solution,,no height fits these values\n"
         "1e155,0,45,45,45,45,overflow,,the computation left the range of doubles\n",
     "rows.csv:4: sqrt: DOMAIN error\n"},
    {"NotesNameEveryFailingInput",
     "100,100,45度,45,45,45\n100,100,45,45,1e400,45\n100,100,45,45,45,0\n100,100,45,45,45,\n100m,1,5,x,x,x\n",
     "100,100,45度,45,45,45,bad-input,,\"θ1: \"\"45度\"\" is not a number\"\n"
     "100,100,45,45,1e400,45,bad-input,,\"φ1: \"\"1e400\"\" is out of range\"\n"
     "100,100,45,45,45,0,zero-elevation,,φ2 is 0\n"
     "100,100,45,45,45,,bad-input,,φ2 is empty\n"
     "100m,1,5,x,x,x,bad-input,,\"L1: \"\"100m\"\" is not a number; θ2: \"\"x\"\" is not a number; φ1: \"\"x\"\" "
     "is "
     "not a number; φ2: \"\"x\"\" is not a number\"\n",
     ""},
    {"FullWidthDigitsAndMinusSignGetAHint", "100,100,４５,45,45,45\n100,100,45,45,45,−45\n" + kOkRow + "\n",
     "100,100,４５,45,45,45,bad-input,,\"θ1: \"\"４５\"\" is not a number (write it in half-width characters: "
     "\"\"45\"\")\"\n"
     "100,100,45,45,45,−45,bad-input,,\"φ2: \"\"−45\"\" is not a number (write it in half-width characters: "
     "\"\"-45\"\")\"\n" +
         kOkRow + kOk,
     ""},
    {"ControlCharactersInANoteAreShownEscaped", kOkRow + "\n\x1B[31mred,100,45,45,45,45\n",
     kOkRow + kOk + "\x1B[31mred,100,45,45,45,45,bad-input,,\"L1: \"\"\\x1B[31mred\"\" is not a number\"\n", ""},
    {"ColumnNamesInAnyOrderOtherColumnsKept", "班,φ1,θ1,L1,L2,θ2,φ2,メモ\nA,45,45,100,100,45,45,first\n",
     "班,φ1,θ1,L1,L2,θ2,φ2,メモ,outcome,answer,note\nA,45,45,100,100,45,45,first,ok,70.7,\n", ""},
    {"ColumnsByNameNotByPosition", "L1,θ1,φ1,L2,θ2,φ2\n50,30,52,50,25,48\n",
     "L1,θ1,φ1,L2,θ2,φ2,outcome,answer,note\n50,30,52,50,25,48,ok,44.1,\n", ""},
    {"NameFormsRecognised", " L1[m] ,L2 (m),Θ1,theta2,ϕ1,ｐ２［度］\n" + kOkRow + "\n",
     " L1[m] ,L2 (m),Θ1,theta2,ϕ1,ｐ２［度］,outcome,answer,note\n" + kOkRow + kOk, ""},
    {"DescriptiveNamesAndTwoLineCells",
     "距離1,距離2,\"水平角1\n[度]\",azimuth 2,仰角1,Elevation 2\n" + kOkRow + "\n",
     "距離1,距離2,\"水平角1\n[度]\",azimuth 2,仰角1,Elevation 2,outcome,answer,note\n" + kOkRow + kOk, ""},
    {"TableUnderItsTitleAndSepLine",
     "sep=,\n2026年 春季ロケット大会 記録\n\nNo,L1,L2,θ1,θ2,φ1,φ2\n1," + kOkRow + "\n",
     "sep=,\n2026年 春季ロケット大会 記録\n\nNo,L1,L2,θ1,θ2,φ1,φ2,outcome,answer,note\n1," + kOkRow + kOk, ""},
    {"HashRowsOfTheTableAreAnswered", "No,L1,L2,θ1,θ2,φ1,φ2\n#1," + kOkRow + "\n# a comment\n#2,x\n",
     "No,L1,L2,θ1,θ2,φ1,φ2,outcome,answer,note\n\"#1\"," + kOkRow + kOk + "# a comment\n#2,x\n", ""},
    {"TheToolsOwnColumnsAreReplaced",
     "班,L1,L2,θ1,θ2,φ1,φ2,outcome,answer,note\nA," + kOkRow + ",bad-input,,old\n",
     "班,L1,L2,θ1,θ2,φ1,φ2,outcome,answer,note\nA," + kOkRow + kOk, ""},
    {"TheToolsOwnColumnsWithoutAHeaderAreReplaced", kOkRow + ",ok,70.6,\n", kOkRow + kOk, ""},
    {"NamedColumnsPadShortRowsAndDropPadding", "L1,L2,θ1,θ2,φ1,φ2,メモ\n" + kOkRow + "\n" + kOkRow + ",x,,\n",
     "L1,L2,θ1,θ2,φ1,φ2,メモ,outcome,answer,note\n" + kOkRow + "," + kOk + kOkRow + ",x" + kOk, ""},
    {"NamedColumnsMissingInputsOrExtraFieldsAreBadRows", "L1,L2,θ1,θ2,φ1,φ2,メモ\n1,2\n" + kOkRow + ",x,y\n",
     "L1,L2,θ1,θ2,φ1,φ2,メモ,outcome,answer,note\n"
     "1,2,,,,,,bad-row,,\"2 fields, 7 expected\"\n" +
         kOkRow + ",x,y,bad-row,,\"8 fields, 7 expected\"\n",
     "rows.csv:2: 2 fields, 7 expected\nrows.csv:3: 8 fields, 7 expected\n"},
    {"TrailingEmptyFieldsArePadding", kOkRow + ",,\n", kOkRow + ",," + kOk, ""},
    {"SeventhFieldWithoutNamesIsBadRow", kOkRow + "\n" + kOkRow + ",7\n",
     kOkRow + kOk + kOkRow + ",7,bad-row,,\"7 fields, 6 expected\"\n", "rows.csv:2: 7 fields, 6 expected\n"},
    {"BlankRowsOfSeparatorsPassThrough", kOkRow + "\n,,,,,\n , \t,\n", kOkRow + kOk + ",,,,,\n , \t,\n", ""},
    {"OnlyTheFirstRowCanNameColumns", kOkRow + "\nL1,L2,θ1,θ2,φ1,φ2\n",
     kOkRow + kOk +
         "L1,L2,θ1,θ2,φ1,φ2,bad-input,,\"L1: \"\"L1\"\" is not a number; L2: \"\"L2\"\" is not a number; "
         "θ1: \"\"θ1\"\" is not a number; θ2: \"\"θ2\"\" is not a number; φ1: \"\"φ1\"\" is not a "
         "number; φ2: \"\"φ2\"\" is not a number\"\n",
     ""},
    {"WrongFieldCountsAreBadRowsAndBatchGoesOn", "1,2,3\n\"\"\n" + kOkRow + "\n",
     "1,2,3,bad-row,,\"3 fields, 6 expected\"\n,bad-row,,\"1 field, 6 expected\"\n" + kOkRow + kOk,
     "rows.csv:1: 3 fields, 6 expected\nrows.csv:2: 1 field, 6 expected\n"},
    {"CommentsAndBlankLinesPassThroughInTheirPlaces",
     "# L1,L2\n\n" + kOkRow + "\n\r\n#0,0,0,0,0,0\n" + kOkRow + "\n",
     "# L1,L2\n\n" + kOkRow + kOk + "\n#0,0,0,0,0,0\n" + kOkRow + kOk, ""},
    {"TabSeparatedStaysTabSeparated", "100\t100\t45\t45\t45\t45\n0\t0\t0\t0\t0\t0\n",
     kBom + "100\t100\t45\t45\t45\t45\tok\t70.7\t\n0\t0\t0\t0\t0\t0\tzero-elevation\t\tφ1 and φ2 are 0\n", ""},
    {"SemicolonsAndCrLfStay", "L1;L2;θ1;θ2;φ1;φ2\r\n100;100;45;45;45;45\r\n",
     "L1;L2;θ1;θ2;φ1;φ2;outcome;answer;note\r\n100;100;45;45;45;45;ok;70.7;\r\n", ""},
    {"CrLineEndsStay", kOkRow + "\r" + kOkRow + "\r", kOkRow + ",ok,70.7,\r" + kOkRow + ",ok,70.7,\r", ""},
    {"QuotedFieldsRequotedOnlyWhereNeeded", kOkRow + "\n\"100\",\"1,00\",\"4\"\"5\",\"a\nb\",\"#\",45\n",
     kBom + kOkRow + kOk +
         "100,\"1,00\",\"4\"\"5\",\"a\nb\",#,45,bad-input,,"
         "\"L2: \"\"1,00\"\" is not a number (the decimal separator is \"\".\"\"); θ1: \"\"4\"\"5\"\" is not a "
         "number; θ2: \"\"a\\nb\"\" is not a number; φ1: \"\"#\"\" is not a number\"\n",
     ""},
    {"LeadingHashRequotedInFirstField", kOkRow + "\n\"#100\",100,45,45,45,45\n",
     kOkRow + kOk + "\"#100\",100,45,45,45,45,bad-input,,\"L1: \"\"#100\"\" is not a number\"\n", ""},
    {"UnclosedQuoteAtEndIsBadRow", kOkRow + "\n100,100,45,45,45,\"45\n",
     kOkRow + kOk + "100,100,45,45,45,\"45\n\",bad-row,,quoted field not closed at the end of the input\n",
     "rows.csv:2: quoted field not closed at the end of the input\n"},
    {"TextAfterClosingQuoteIsText", "\"100\"0,100,45,45,45,45\n\"風\" 強い,100,45,45,45,45\n",
     "1000,100,45,45,45,45,ok,502.5,\n風 強い,100,45,45,45,45,bad-input,,\"L1: \"\"風 強い\"\" is not a "
     "number\"\n",
     ""},
    {"NulInFieldIsBadInput", kOkRow + "\n100\0junk,100,45,45,45,45\n"s,
     kOkRow + kOk + "100\0junk,100,45,45,45,45,bad-input,,L1 holds a NUL byte\n"s, ""},
    {"EveryFailingBoxNamedWhetherNulOrNumber", kOkRow + "\n100,100,x,45\0,45,45\n"s,
     kBom + kOkRow + kOk +
         "100,100,x,45\0,45,45,bad-input,,\"θ1: \"\"x\"\" is not a number; θ2 holds a NUL byte\"\n"s,
     ""},
    {"ByteOrderMarkKept", kBom + "L1,L2,θ1,θ2,φ1,φ2\n" + kOkRow + "\n",
     kBom + "L1,L2,θ1,θ2,φ1,φ2,outcome,answer,note\n" + kOkRow + kOk, ""},
    {"EmptyInput", "", "", ""},
};

class BatchCases : public ::testing::TestWithParam<BatchCase> {
 protected:
  // The separator decides which values are numbers: 100.5 is bad-input while it is a comma.
  void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(BatchCases, WritesOneRowPerInputRow) {
  const BatchOutput output = RunOn(GetParam().input);
  EXPECT_EQ(output.out, GetParam().out);
  EXPECT_EQ(output.err, GetParam().err);
}

TEST_P(BatchCases, SameOutputWhenInputTrickles) {
  test_support::TrickleSource source(GetParam().input, 3);
  // Three kOkRow lines already take 60 bytes, so a longer input does not fit into the 64-byte
  // buffer at once, and quotes, line ends and multi-byte characters can fall on the border between
  // two fills. The result must not depend on where.
  const BatchOutput output = RunOn(source, {.buffer_bytes = 64});
  EXPECT_EQ(output.out, GetParam().out);
  EXPECT_EQ(output.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(Rows, BatchCases, ::testing::ValuesIn(kBatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
  const char* name;
  std::string input;
  std::string err;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class BadColumnNameCases : public ::testing::TestWithParam<StopCase> {};

// Unlike a bad row, a bad header ends the run: the output stays empty even where rows follow, as
// in the first two cases.
TEST_P(BadColumnNameCases, StopBeforeAnyRowIsWritten) {
  const BatchOutput output = RunOn(GetParam().input);
  EXPECT_TRUE(output.result.stopped);
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(output.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    FirstRows, BadColumnNameCases,
    ::testing::Values(
        StopCase{"Missing", "L1,L2\n1,2\n",
                 "rows.csv:1: the first row names some of the inputs L1 L2 θ1 θ2 φ1 φ2, but not each exactly "
                 "once; missing: θ1, θ2, φ1, φ2\n"},
        StopCase{"Doubled", "# flights\nL1,L2,θ1,θ2,φ1,φ2,l1\n" + kOkRow + "\n",
                 "rows.csv:2: the first row names some of the inputs L1 L2 θ1 θ2 φ1 φ2, but not each exactly "
                 "once; more than once: L1\n"},
        StopCase{"MissingAndDoubled", "L1,L2,θ1,theta1,phi1,φ2\n",
                 "rows.csv:1: the first row names some of the inputs L1 L2 θ1 θ2 φ1 φ2, but not each exactly "
                 "once; missing: θ2; more than once: θ1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchTest, SummaryCountsRowsEachFailingOutcomeAndLinesPassedThrough) {
  // Four rows: two answered, one of zeros and the lone x. The header counts neither as a row nor
  // as a line passed through; the blank line and "#" are the two others.
  const BatchOutput output = RunOn("L1,L2,θ1,θ2,φ1,φ2\n" + kOkRow + "\n0,0,0,0,0,0\nx\n" + kOkRow + "\n\n#\n");
  EXPECT_EQ(output.summary,
            "rows.csv: 4 rows read, 2 ok, 1 zero-elevation, 1 bad-row; 2 other lines passed through");
  EXPECT_EQ(output.result.tally.Rows(), 4u);
  EXPECT_EQ(output.result.tally.PassedLines(), 2u);
  EXPECT_FALSE(output.result.tally.AllOk());
  EXPECT_EQ(RunOn("").summary, "rows.csv: 0 rows read, 0 ok");
  // A title above the rows counts as a line passed through, and a count of one takes the singular.
  EXPECT_EQ(RunOn("Title\n" + kOkRow + "\n").summary, "rows.csv: 1 row read, 1 ok; 1 other line passed through");
  EXPECT_TRUE(RunOn(kOkRow + "\n").result.tally.AllOk());
}

// With "," as the decimal separator a value must be quoted in comma-separated rows,
// and needs no quotes in tab- or semicolon-separated ones; each keeps its dialect.
TEST(BatchTest, ReadsCommaDecimalSeparatorInEveryDialect) {
  SetDecimalSeparator(',');
  const BatchOutput commas = RunOn("\"100,0\",100,45,45,45,\"45,0\"\n");
  const BatchOutput tabs = RunOn("100,0\t100\t45\t45\t45\t45,0\n");
  const BatchOutput semicolons = RunOn("100,0;100;45;45;45;45,0\n");
  const BatchOutput dotted = RunOn("100,5;100;45;45;45;45\n100.5;100;45;45;45;45\n");
  // Restored once all four runs are done, because the setting would otherwise carry over to the
  // tests that follow.
  SetDecimalSeparator('.');
  EXPECT_EQ(commas.out, "\"100,0\",100,45,45,45,\"45,0\",ok,70.7,\n");
  EXPECT_EQ(tabs.out, "100,0\t100\t45\t45\t45\t45,0\tok\t70.7\t\n");
  EXPECT_EQ(semicolons.out, "100,0;100;45;45;45;45,0;ok;70.7;\n");
  EXPECT_EQ(dotted.out,
            "100,5;100;45;45;45;45;ok;70.9;\n"
            "100.5;100;45;45;45;45;bad-input;;\"L1: \"\"100.5\"\" is not a number (the decimal separator is "
            "\"\",\"\")\"\n");
}

TEST(BatchTest, ForcedDelimiterWins) {
  // The second line has semicolons only, so with the comma forced it is a single field and a bad
  // row.
  const BatchOutput output = RunOn(kOkRow + "\n100;100;45;45;45;45\n", {}, ',');
  // The field holds ';', which would win over ',' on reading the output again: quoted.
  EXPECT_EQ(output.out, kOkRow + kOk + "\"100;100;45;45;45;45\",bad-row,,\"1 field, 6 expected\"\n");
}

TEST(BatchTest, FieldOfMegabytesIsCalculatedAndRepeatedWhole) {
  // 3 << 20 is 3,145,728 spaces before the digits. They do not hinder reading the number, and the
  // field is written back with all of them.
  const std::string padded = std::string(std::size_t{3} << 20, ' ') + "100";
  const BatchOutput output = RunOn(padded + ",100,45,45,45,45\n");
  EXPECT_EQ(output.out, padded + ",100,45,45,45,45" + kOk);
}

TEST(BatchTest, LongValueIsShortenedInItsNote) {
  const std::string long_text(100, 'x');
  // The note quotes the first 32 of the 100 characters and an ellipsis, while the row's own field
  // stays whole. The ellipsis is not ASCII, which is why the output begins with a mark.
  const BatchOutput output = RunOn(kOkRow + "\n" + long_text + ",100,45,45,45,45\n");
  EXPECT_EQ(output.out, kBom + kOkRow + kOk + long_text + ",100,45,45,45,45,bad-input,,\"L1: \"\"" +
                            std::string(32, 'x') + "…\"\" is not a number\"\n");
}

// Without a header too, a row over the limits comes back as wide as the table.
TEST(BatchTest, RowOverLimitKeepsItsPlaceAsBadRow) {
  // The first row's fields hold 13 + 5 = 18 bytes, over the limit of 16. Those of kOkRow hold 3 +
  // 3 + 4 * 2 = 14 and the row is answered, although its line is 19 bytes long with the commas:
  // separators do not use up the limit.
  const BatchOutput output = RunOn("1234567890123,1,1,1,1,1\n" + kOkRow + "\n", {.max_record_bytes = 16});
  EXPECT_EQ(output.out, ",,,,,,bad-row,,\"row too long; its fields are left out\"\n" + kOkRow + kOk);
  EXPECT_EQ(output.err, "rows.csv:1: row too long; its fields are left out\n");
}

// A comment line over the limits lost its text: it is said, like any line over them, not left empty.
TEST(BatchTest, CommentOverLimitIsSaid) {
  // The comment comes back with six empty fields before the outcome, the width of this table's
  // rows, and is reported under its own line number.
  const BatchOutput output = RunOn(kOkRow + "\n# a comment longer than the limit\n", {.max_record_bytes = 16});
  EXPECT_EQ(output.out, kOkRow + kOk + ",,,,,,bad-row,,\"row too long; its fields are left out\"\n");
  EXPECT_EQ(output.err, "rows.csv:2: row too long; its fields are left out\n");
}

// `err` holds only the words that name the kind of file; the test adds the text shared by all
// refusals.
struct RefusedCase {
  const char* name;
  std::string input;
  std::string err;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedCases : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCases, NamedForWhatTheyAreNothingWritten) {
  MemorySource source(GetParam().input);
  StringSink out;
  StringSink err;
  // Calls RunBatch directly because RunOn does not pass options, and the empty file is refused
  // only with empty_is_error set.
  const BatchResult result =
      RunBatch({.source = source, .name = "f", .options = {.empty_is_error = true}}, out, err);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(out.Text(), "");
  EXPECT_EQ(err.Text(), "f: " + GetParam().err +
                            ", not a flight log; the batch reads CSV or TSV text and .xlsx "
                            "or .ods workbooks\n");
}

// 37 is odd, so i * 37 cut to a char takes each of the 256 byte values once, in scattered order:
// 0, 37, 74 and so on. Behind a signature it serves as the rest of the file; alone it matches no
// named kind and is reported as a binary file.
const std::string kBinary = [] {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i * 37);
  return bytes;
}();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, RefusedCases, ::testing::Values(
    RefusedCase{"Empty",     "",                                            "an empty file"},
    RefusedCase{"OldExcel",  "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + kBinary,  "an Excel 97-2003 workbook (.xls), another old Office file or a workbook with a password"},
    RefusedCase{"Png",       "\x89PNG\r\n\x1A\n" + kBinary,                 "a picture (PNG)"},
    RefusedCase{"Jpeg",      "\xFF\xD8\xFF\xE0" + kBinary,                  "a picture (JPEG)"},
    RefusedCase{"Pdf",       "%PDF-1.7\n" + kBinary,                        "a PDF document"},
    RefusedCase{"Gzip",      "\x1F\x8B\x08" + kBinary,                      "a compressed archive (gzip)"},
    RefusedCase{"Program",   "\x7F" "ELF" + kBinary,                         "a program"},
    RefusedCase{"Binary",    kBinary,                                       "a binary file"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(BatchTest, EmptyStreamIsNoError) {
  // RunOn leaves empty_is_error at its default, so the same empty input that is refused above
  // gives a run with no rows.
  const BatchOutput output = RunOn("");
  EXPECT_FALSE(output.result.stopped);
  EXPECT_EQ(output.summary, "rows.csv: 0 rows read, 0 ok");
}

TEST(BatchTest, NoTableIsSaidOnceNothingWritten) {
  // Neither way of finding the inputs works here: the header's words are not input names, and each
  // row holds seven numbers, No included, so the six cannot be told by position. The run stops
  // instead of guessing.
  const BatchOutput output =
      RunOn("No,dist1,dist2,h1,h2,v1,v2,memo\n1,100,100,45,45,45,45,\n2,100,100,45,45,45,45,\n");
  EXPECT_TRUE(output.result.stopped);
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(output.err,
            "rows.csv: no line among the first 20 names the inputs L1 L2 θ1 θ2 φ1 φ2, and none holds six numbers: "
            "name the columns in a header line or with --columns\n");
}

TEST(BatchTest, ColumnsNamedByTheUser) {
  std::string problem;
  // Letters count columns from A, so B to G are columns 2 to 7 and skip No; the second choice uses
  // the header's own words.
  const std::optional<ColumnChoice> letters = ReadColumnChoice("B,C,D,E,F,G", problem);
  const std::optional<ColumnChoice> names = ReadColumnChoice("dist1,dist2,h1,h2,v1,v2", problem);
  ASSERT_TRUE(letters && names) << problem;
  const std::string input = "No,dist1,dist2,h1,h2,v1,v2,memo\n1,100,100,45,45,45,45,x\n";
  // Each choice gets its own source and sinks, and both must give the same text, including the
  // three names added to the first line.
  for (const ColumnChoice& choice : {*letters, *names}) {
    MemorySource source(input);
    StringSink out;
    StringSink err;
    RunBatch({.source = source, .name = "rows.csv", .options = {.columns = choice}}, out, err);
    EXPECT_EQ(out.Text(),
              "No,dist1,dist2,h1,h2,v1,v2,memo,outcome,answer,note\n1,100,100,45,45,45,45,x,ok,70.7,\n");
  }
}

// With columns chosen by letter no line is read as a header: a title above the rows that would read as
// column names that do not fit is text, and the rows below it are answered.
TEST(BatchTest, ColumnsByLetterReadNoHeader) {
  std::string problem;
  const std::optional<ColumnChoice> letters = ReadColumnChoice("A,B,C,D,E,F", problem);
  ASSERT_TRUE(letters) << problem;
  // Read as a header, L1,L2 would stop the batch for its four missing inputs.
  MemorySource source("L1,L2\n100,100,45,45,45,45\n");
  StringSink out;
  StringSink err;
  const BatchResult result =
      RunBatch({.source = source, .name = "rows.csv", .options = {.columns = *letters}}, out, err);
  EXPECT_FALSE(result.stopped);
  // Only the answered row is looked for; how the title line comes back is left open.
  EXPECT_NE(out.Text().find("100,100,45,45,45,45,ok,70.7"), std::string::npos) << out.Text();
}

TEST(BatchTest, ManyRowsAllAnswered) {
  std::string input;
  // The input is ASCII and the notes hold φ, so the mark has to come first although the first such
  // note belongs to the second row.
  std::string expected = kBom;
  for (int i = 0; i < 20000; ++i) {
    input += kOkRow + "\n0,0,0,0,0,0\n";
    expected += kOkRow + kOk + "0,0,0,0,0,0,zero-elevation,,φ1 and φ2 are 0\n";
  }
  const BatchOutput output = RunOn(input);
  EXPECT_EQ(output.result.tally.Rows(), 40000u);
  // A plain comparison, because EXPECT_EQ would print both texts, each over a megabyte, on
  // failure.
  EXPECT_TRUE(output.out == expected);
}

// The lines of a text as CsvReader reads them with `delimiter`, a byte order mark aside.
std::vector<std::vector<std::string>> ReadLines(std::string_view text, char delimiter) {
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  MemorySource source(text);
  // The view covers the parameter itself, which lives as long as the reader.
  CsvReader reader(source, std::string_view(&delimiter, 1));
  CsvRecord record;
  std::vector<std::vector<std::string>> rows;
  while (reader.Next(record)) rows.emplace_back(record.fields.begin(), record.fields.end());
  return rows;
}

// Bytes that matter to the layout, digits, and a few others, NUL among them.
std::string RandomInput(std::mt19937& random) {
  static constexpr std::string_view kAlphabet("\",,,;\t\n\n\r#  0123456789.-e\0x", 24);
  std::uniform_int_distribution<std::size_t> length(0, 400);
  // The distribution includes both its ends, hence the - 1. A byte listed more than once is drawn
  // more often, such as the comma with its three places.
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::string text(length(random), ' ');
  for (char& byte : text) byte = kAlphabet[pick(random)];
  return text;
}

// Whatever the bytes after a first row of six numbers, reading the output back gives
// every input line: a row with its fields unchanged (or, over the limits, six empty
// ones) and three more after them, or a line passed through as it stands.
TEST(BatchTest, RandomBytesKeepEveryLineAndField) {
  SetDecimalSeparator('.');
  // A fixed seed repeats the same inputs on each run, and the trace below prints the one that
  // fails.
  std::mt19937 random(20261215);
  for (int round = 0; round < 500; ++round) {
    const std::string input = "1,1,1,1,1,1\n" + RandomInput(random);
    SCOPED_TRACE(::testing::PrintToString(input));
    const BatchOutput output = RunOn(input);
    if (output.result.stopped) continue;  // refused as a binary file
    // The input is read with the same reader and delimiter as the output, so both sides split
    // quotes and line ends alike.
    const auto input_rows = ReadLines(input, ',');
    const auto output_rows = ReadLines(output.out, ',');
    ASSERT_EQ(output_rows.size(), input_rows.size());
    for (std::size_t i = 0; i < input_rows.size(); ++i) {
      if (output_rows[i] == input_rows[i]) continue;
      // A line read without fields is expected to come back as wide as the table, with kInputCount
      // empty fields before outcome, answer and note.
      const std::size_t fields = input_rows[i].empty() ? kInputCount : input_rows[i].size();
      // An ASSERT, because std::equal below reads as many output fields as there are input fields.
      ASSERT_EQ(output_rows[i].size(), fields + 3) << "line " << i;
      EXPECT_TRUE(std::equal(input_rows[i].begin(), input_rows[i].end(), output_rows[i].begin())) << "line " << i;
    }
  }
}

}  // namespace
}  // namespace tsubasami::batch
