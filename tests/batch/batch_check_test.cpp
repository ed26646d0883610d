// tsubasami-calc --batch --check: the measurement check's seven columns after the note,
// and the rows' own fields, outcomes and answers exactly as without the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/dialect.h"
#include "batch/encoding/file_text.h"
#include "batch/io/byte_stream.h"
#include "calc/decimal_separator.h"

namespace tsubasami::batch {
namespace {

constexpr double kDefaultReadingError = 0.5;

// Runs one batch in memory and returns the output text; what goes to the error sink is not looked
// at. The separator is set on each run because it is a setting outside the call that another test
// may have changed. Without a reading error the batch leaves the check's columns out.
std::string RunOn(const std::string& input, std::optional<double> reading_error) {
  SetDecimalSeparator('.');
  MemorySource source(input);
  StringSink out;
  StringSink err;
  RunBatch({.source = source, .name = "rows.csv", .check_reading_error = reading_error}, out, err);
  return out.Text();
}

// `out` is the whole expected output, so a single changed digit, quote or line end fails the case.
struct CheckCase {
  const char* name;
  std::string input;
  double reading_error;
  std::string out;
};

// GoogleTest finds this overload by argument lookup and prints the name where it would otherwise
// dump the struct's bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Each comma opens one empty field, so the string is appended straight after the note.
const std::string kNoCheck = ",,,,,,,,,";  // the nine columns of a row without an answer
// Expected at the end of a header line; inputs without a header get no line of names. The names
// after `note` must agree with kNoCheck, kCheckColumns and the index of the verdict in
// ExpectSameRowsPlusCheck, so a new column changes all of them.
const std::string kCheckNames =
    "outcome,answer,note,station1_height,station2_height,closure_percent,verdict,foot_x,foot_y,height_error_m,"
    "height_error_percent,check_note";
const std::string kBom = "\xEF\xBB\xBF";  // a note beyond ASCII in a file of ASCII alone

// In the expected rows closure_percent is the difference of the two station heights over their
// sum: 189.4 and 214.0 give 24.6 / 403.4 = 6.1 %. Which columns are filled depends on the verdict:
// closed fills all but the check's note, open leaves the error band empty, behind-station leaves
// closure empty too, and weak-geometry and no-check fill only the verdict and the note. Exchanged
// inputs keep the answer 203.0, so the answer alone does not reveal them.
const CheckCase kCheckCases[] = {
    {"ClosedTrack", "300,400,30,20,40,35\n", kDefaultReadingError,
     "300,400,30,20,40,35,ok,203.0,,189.4,214.0,6.1,closed,104.5,112.9,2.7,1.3,\n"},
    {"ExchangedHorizontalAnglesOpenTheTrackAndAreNamed", "300,400,20,30,40,35\n", kDefaultReadingError,
     kBom +
         "300,400,20,30,40,35,ok,203.0,,78.1,297.7,58.4,open,212.6,31.8,,,\"open: the stations disagree by 58.4 % "
         "(more than 10 %), so the height is doubtful and the reading-error band does not apply; θ1 and θ2 may be "
         "exchanged (the height stays the same)\"\n"},
    {"ExchangedElevationsOpenTheTrackAndAreNamed", "300,400,30,20,35,40\n", kDefaultReadingError,
     kBom +
         "300,400,30,20,35,40,ok,203.0,,158.1,256.4,23.7,open,104.5,112.9,,,\"open: the stations disagree by 23.7 "
         "% "
         "(more than 10 %), so the height is doubtful and the reading-error band does not apply; φ1 and φ2 may be "
         "exchanged (the height stays the same)\"\n"},
    {"ExchangedDistancesAreNamed", "400,300,30,20,40,35\n", kDefaultReadingError,
     "400,300,30,20,40,35,ok,203.0,,356.7,65.2,69.1,open,31.8,212.6,,,\"open: the stations disagree by 69.1 % "
     "(more than 10 %), so the height is doubtful and the reading-error band does not apply; L1 and L2 may be "
     "exchanged (the height stays the same)\"\n"},
    {"WeakGeometryHasNoFootNorClosureNorBand", "100,100,45,45,45,45\n", kDefaultReadingError,
     kBom +
         "100,100,45,45,45,45,ok,70.7,,,,,weak-geometry,,,,,\"weak-geometry: the sight lines cross at 0.0°, too "
         "near parallel to place the foot, so the stations cannot be compared; a station placed so that the lines "
         "cross more steeply helps\"\n"},
    {"StationAtThePadIsNoCheck", "0,400,30,20,40,35\n", kDefaultReadingError,
     "0,400,30,20,40,35,ok,162.4,,,,,no-check,,,,,\"no-check: a station stands at the launch point or a distance "
     "is not positive; L1 and L2 are the distances from the launch point to the stations\"\n"},
    {"SignSlipMeetsBehindAStation", "300,400,30,20,-40,35\n", kDefaultReadingError,
     kBom +
         "300,400,30,20,-40,35,ok,541.6,,-189.4,214.0,,behind-station,104.5,112.9,,,\"behind-station: the sight "
         "lines meet behind a station, or an elevation is not between 0° and 90°; check the direction and sign in "
         "which the angles were measured\"\n"},
    {"WiderReadingErrorWidensTheBand", "300,400,30,20,40,35\n", 1.0,
     "300,400,30,20,40,35,ok,203.0,,189.4,214.0,6.1,closed,104.5,112.9,5.3,2.6,\n"},
    {"NoReadingErrorNoBand", "300,400,30,20,40,35\n", 0.0,
     "300,400,30,20,40,35,ok,203.0,,189.4,214.0,6.1,closed,104.5,112.9,0.0,0.0,\n"},
    {"RowWithoutAnswerHasEmptyCheck", "0,0,0,0,0,0\n100,100,45度,45,45,45\n", kDefaultReadingError,
     "0,0,0,0,0,0,zero-elevation,,φ1 and φ2 are 0" + kNoCheck +
         "\n"
         "100,100,45度,45,45,45,bad-input,,\"θ1: \"\"45度\"\" is not a number\"" +
         kNoCheck + "\n"},
    {"BadRowHasEmptyCheck", "1,2,3\n300,400,30,20,40,35\n", kDefaultReadingError,
     "1,2,3,bad-row,,\"3 fields, 6 expected\"" + kNoCheck +
         "\n300,400,30,20,40,35,ok,203.0,,189.4,214.0,6.1,closed,104.5,112.9,2.7,1.3,\n"},
    {"NamedColumnsInAnotherOrderWithPassThrough",
     "班,φ1,θ1,L1,L2,θ2,φ2,メモ\nA,40,30,300,400,20,35,first\nC,1,2\n", kDefaultReadingError,
     "班,φ1,θ1,L1,L2,θ2,φ2,メモ," + kCheckNames +
         "\n"
         "A,40,30,300,400,20,35,first,ok,203.0,,189.4,214.0,6.1,closed,104.5,112.9,2.7,1.3,\n"
         "C,1,2,,,,,,bad-row,,\"3 fields, 8 expected\"" +
         kNoCheck + "\n"},
    {"SemicolonsAndCrLfStay", "L1;L2;θ1;θ2;φ1;φ2\r\n300;400;30;20;40;35\r\n", kDefaultReadingError,
     "L1;L2;θ1;θ2;φ1;φ2;outcome;answer;note;station1_height;station2_height;closure_percent;verdict;foot_x;"
     "foot_y;height_error_m;height_error_percent;check_note\r\n"
     "300;400;30;20;40;35;ok;203.0;;189.4;214.0;6.1;closed;104.5;112.9;2.7;1.3;\r\n"},
    // "班" in CP932: the check's note is written in the file's own encoding too.
    {"ShiftJisFileGetsShiftJisNotes", "\x94\xC7,L1,L2,t1,t2,p1,p2\nA,300,400,30,20,40,35\nB,300,400,30,20,35,40\n",
     kDefaultReadingError,
     "\x94\xC7,L1,L2,t1,t2,p1,p2," + kCheckNames +
         "\n"
         "A,300,400,30,20,40,35,ok,203.0,,189.4,214.0,6.1,closed,104.5,112.9,2.7,1.3,\n"
         "B,300,400,30,20,35,40,ok,203.0,,158.1,256.4,23.7,open,104.5,112.9,,,\"open: the stations disagree by "
         "23.7 % "
         "(more than 10 %), so the height is doubtful and the reading-error band does not apply; \x83\xD3"
         "1 and "
         "\x83\xD3"
         "2 may be exchanged (the height stays the same)\"\n"},
};

class BatchCheckCases : public ::testing::TestWithParam<CheckCase> {};

// Compares byte for byte, with mark, quoting and line ends included.
TEST_P(BatchCheckCases, AddsTheCheckAfterTheNote) {
  EXPECT_EQ(RunOn(GetParam().input, GetParam().reading_error), GetParam().out);
}

// The case's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Rows, BatchCheckCases, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows of an output as they read back, a byte order mark aside.
std::vector<std::vector<std::string>> ReadRows(std::string_view output) {
  // The run with the check can begin with a mark that the plain run lacks, since its notes bring
  // in characters such as θ and °; only the fields are to be compared.
  if (output.starts_with("\xEF\xBB\xBF")) output.remove_prefix(3);
  MemorySource source(output);
  const FileText utf8(false);
  DialectReader reader(source, {}, {}, utf8);
  CsvRecord record;
  std::vector<std::vector<std::string>> rows;
  while (reader.Next(record)) rows.emplace_back(record.fields.begin(), record.fields.end());
  return rows;
}

constexpr std::size_t kCheckColumns = 9;
constexpr std::string_view kVerdicts[] = {"closed", "open", "weak-geometry", "behind-station", "no-check"};

// Each row with the check reads back as the row without it and nine more fields: all
// empty without an answer, a verdict with one; lines passed through stay as they are.
void ExpectSameRowsPlusCheck(const std::string& input) {
  const auto plain = ReadRows(RunOn(input, std::nullopt));
  const auto checked = ReadRows(RunOn(input, kDefaultReadingError));
  // Stopping here keeps the loop from indexing past the shorter list.
  ASSERT_EQ(checked.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const auto& row = checked[i];
    // Comment lines get no check columns and come back the same from both runs.
    if (row == plain[i]) continue;
    // The iterator arithmetic below needs exactly this width.
    ASSERT_EQ(row.size(), plain[i].size() + kCheckColumns) << "row " << i;
    EXPECT_TRUE(std::equal(plain[i].begin(), plain[i].end(), row.begin())) << "row " << i;
    const auto check = row.end() - kCheckColumns;
    // Outcome, answer and note are the last three fields of a plain row, whatever columns the
    // input has: with 8 input fields the row has 11, and the outcome is at index 11 - 3 = 8.
    const std::string& outcome = plain[i][plain[i].size() - 3];
    if (outcome == "ok") {
      // Index 3 is the verdict, the fourth of the nine columns.
      EXPECT_NE(std::find(std::begin(kVerdicts), std::end(kVerdicts), check[3]), std::end(kVerdicts))
          << "row " << i;
    } else if (outcome != "outcome") {
      // The header row is kept out of this branch because its nine added fields are names.
      EXPECT_TRUE(std::all_of(check, row.end(), [](const std::string& field) { return field.empty(); }))
          << "row " << i;
    }
  }
}

TEST(BatchCheck, AnswersAndOutcomesStayAsWithoutTheCheck) {
  // The rows range over answers, failures and a row too wide for the header: E has nine fields
  // under eight names. A's quoted comma is no obstacle, since fields are compared after reading
  // back and not as raw text.
  ExpectSameRowsPlusCheck(
      "班,L1,L2,θ1,θ2,φ1,φ2,メモ\n"
      "A,300,400,30,20,40,35,\"a, b\"\n"
      "B,100,100,135,135,45,45,\n"
      "C,1e155,0,45,45,45,45,\n"
      "D,300,400,30,20,40,89.99,\n"
      "E,300,400,30,20,40,35,x,y\n"
      "F,0.001,1e-300,1e-9,89.999,0.001,89.999,\n"
      "G,-300,400,30,20,40,35,\n");
  // Without a header: a field holding a line break, trailing empty fields, and a comment line.
  ExpectSameRowsPlusCheck("300,400,30,20,40,35\n\"1\n2\",2,3,4,5,6\n100,100,45,45,45,45,,\n#\n");
}

}  // namespace
}  // namespace tsubasami::batch
