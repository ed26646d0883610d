// A flight table to a session: its columns by name, lost readings, attempts, the roster,
// the setup from the options or the table, and the rows it leaves out.
#include <gtest/gtest.h>

#include <string>

#include "batch/io/byte_stream.h"
#include "session/flight_table.h"
#include "session/table_row_source.h"

namespace tsubasami::session {
namespace {

// Runs a table held in memory through the same row source and import that the tests examine. The
// separator is the decimal one used in the figures, not the one between columns. The byte source
// and the rows end with this call, so the returned import must not depend on them.
TableImport Import(const std::string& csv, const TableSetup& setup = {}, char separator = '.') {
  batch::MemorySource bytes(csv);
  TableRowSource rows(bytes, {});
  return ImportFlightTable(rows, setup, separator);
}

// The heading mixes Japanese and English names, a unit in brackets and a column called "other"
// that matches nothing, and none of these may raise a problem.
TEST(FlightTable, ReadsColumnsByNameInAnyOrder) {
  const TableImport import = Import(
      "θ1[度],ゼッケン,氏名,チーム,種目,回,φ1,theta2,phi2,メモ,other\n"
      "30,1,山田,A,高度,1,40,20,35,晴れ,x\n"
      "30,2,佐藤,A,高度,,40,,35,,\n"
      "lost,1,,,高度,2,40,20,ロスト,,\n",
      {.l1 = "300", .l2 = "400"});
  ASSERT_TRUE(import.Usable());
  EXPECT_TRUE(import.problems.empty());
  const Session& s = import.session;
  EXPECT_EQ(s.setup.method, Method::kTwoLine);
  // Three rows give two competitors. The third row repeats bib 1 with name and team empty, which
  // neither adds an entry nor clashes with the name already held.
  ASSERT_EQ(s.roster.size(), 2u);
  EXPECT_EQ(s.roster[0], (Competitor{"1", "山田", "A"}));
  ASSERT_EQ(s.events.size(), 1u);
  EXPECT_EQ(s.events[0].name, "高度");
  ASSERT_EQ(s.flights.size(), 3u);
  EXPECT_EQ(s.flights[0].stations[0], (StationReading{false, "30", "40"}));
  EXPECT_EQ(s.flights[0].note, "晴れ");
  EXPECT_TRUE(s.flights[1].stations[1].lost);  // an empty θ2
  // The attempt is empty in this row, and it is bib 2's first flight, so it counts as 1.
  EXPECT_EQ(s.flights[1].attempt, 1);
  EXPECT_TRUE(s.flights[2].stations[0].lost);  // "lost"
  EXPECT_TRUE(s.flights[2].stations[1].lost);  // "ロスト"
  EXPECT_EQ(s.flights[2].attempt, 2);
}

// No method is given: φ columns without θ columns make it the baseline method. Without an attempt
// column the rows of bib 7 are numbered 1, 2, 3 as they come. In the reflight column "yes" is
// true, while an empty cell and "0" are false.
TEST(FlightTable, TellsTheMethodAndCountsAttempts) {
  const TableImport import =
      Import("bib,phi1,phi2,reflight\n7,30,45,\n7,31,44,yes\n7,32,43,0\n", {.baseline = "200"});
  ASSERT_TRUE(import.Usable());
  const Session& s = import.session;
  EXPECT_EQ(s.setup.method, Method::kBaseline);
  EXPECT_EQ(s.setup.baseline, "200");
  ASSERT_EQ(s.events.size(), 1u);
  EXPECT_EQ(s.events[0].name, "highest");  // no event column
  ASSERT_EQ(s.flights.size(), 3u);
  EXPECT_EQ(s.flights[1].attempt, 2);
  EXPECT_TRUE(s.flights[1].reflight);
  EXPECT_EQ(s.flights[2].attempt, 3);
  EXPECT_FALSE(s.flights[2].reflight);
}

// With ';' between columns, the cell "30,5" stays whole and is stored as "30.5", the form that
// session texts use. A target in the setup makes the one event a target event, named "target" as
// the table has no event column.
TEST(FlightTable, TakesATargetAndTheLocalesFigures) {
  const TableImport import =
      Import("bib;φ1;φ2\n1;30,5;45\n", {.method = Method::kBaseline, .baseline = "200", .target = "100.5"}, ',');
  ASSERT_TRUE(import.Usable());
  EXPECT_EQ(import.session.events[0], (Event{"target", EventKind::kTarget, "100.5"}));
  EXPECT_EQ(import.session.flights[0].stations[0].phi, "30.5");
}

TEST(FlightTable, TakesTheDistancesFromTheTable) {
  const TableImport import = Import("bib,L1,L2,θ1,φ1,θ2,φ2\n1,300,400,30,40,20,35\n2,300,400,30,40,20,35\n");
  ASSERT_TRUE(import.Usable());
  EXPECT_EQ(import.session.setup.l1, "300");
  EXPECT_EQ(import.session.setup.l2, "400");
  const TableImport other = Import("bib,L1,L2,θ1,φ1,θ2,φ2\n1,300,400,30,40,20,35\n2,301,400,30,40,20,35\n");
  EXPECT_FALSE(other.Usable());
  ASSERT_EQ(other.problems.size(), 1u);
  EXPECT_EQ(other.problems[0].kind, TableProblemKind::kOtherDistance);
  EXPECT_EQ(other.problems[0].line, 3u);
}

TEST(FlightTable, LeavesOutBadRowsAndSaysWhy) {
  const TableImport import = Import(
      "bib,name,attempt,reflight,φ1,φ2\n,x,1,,30,30\n1,a,zero,,30,30\n1,a,1,maybe,30,30\n1,b,1,,30,30\n1,z,2,,30,"
      "30\n"
      "2,c,1,,30,30\n",
      {.baseline = "200"});
  ASSERT_TRUE(import.Usable());
  ASSERT_EQ(import.problems.size(), 4u);
  EXPECT_EQ(import.problems[0].kind, TableProblemKind::kNoBib);
  EXPECT_EQ(import.problems[0].line, 2u);
  EXPECT_EQ(import.problems[1].kind, TableProblemKind::kBadAttempt);
  EXPECT_EQ(import.problems[2].kind, TableProblemKind::kBadReflight);
  EXPECT_EQ(import.problems[3].kind, TableProblemKind::kOtherName);
  EXPECT_EQ(import.problems[3].line, 6u);
  EXPECT_EQ(import.session.flights.size(), 3u);
  EXPECT_EQ(import.session.roster[0].name, "b");  // the first row that made it
}

// Without reading columns the rows fill the roster and the events, and no flight is made. Bib 1
// appears twice, once per event, and still counts as one competitor. Nothing in the columns tells
// the method, so it has to come from the baseline given in the setup.
TEST(FlightTable, ReadsATableWithoutReadingsAsARoster) {
  const TableImport import =
      Import("ゼッケン,氏名,班,種目\n1,山田,A,高度\n2,佐藤,B,高度\n1,山田,A,目標\n", {.baseline = "200"});
  ASSERT_TRUE(import.Usable());
  EXPECT_EQ(import.session.roster.size(), 2u);
  EXPECT_EQ(import.session.events.size(), 2u);
  EXPECT_TRUE(import.session.flights.empty());
  EXPECT_EQ(import.session.setup.method, Method::kBaseline);
}

TEST(FlightTable, RefusesATableWithoutItsColumns) {
  // at(0) throws if no problem was reported, so the test fails there instead of reading past the
  // end.
  EXPECT_EQ(Import("name,φ1,φ2\nx,1,2\n").problems.at(0).kind, TableProblemKind::kNoColumnNames);
  EXPECT_EQ(Import("").problems.at(0).kind, TableProblemKind::kNoColumnNames);
  // θ1 alone already makes this a two-line table, so the absent θ2 is named as the problem instead
  // of the table being taken as baseline.
  const TableImport missing = Import("bib,θ1,φ1,φ2\n1,2,3,4\n");
  EXPECT_FALSE(missing.Usable());
  EXPECT_EQ(missing.problems.at(0).subject, "θ2");
}

}  // namespace
}  // namespace tsubasami::session
