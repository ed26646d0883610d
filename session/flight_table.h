// A flight table to a session: one row per flight, the first row naming the columns.
//
// Columns, by name in any order (case, surrounding spaces and full-width forms aside):
//   bib       "bib", "ゼッケン", "番号"            required
//   name      "name", "氏名", "名前"
//   team      "team", "チーム", "班"
//   event     "event", "種目"                      (absent or empty: one event named by its kind,
//                                                   "highest" or "target")
//   attempt   "attempt", "回", "試技"              (absent or empty: the competitor's next attempt)
//   reflight  "reflight", "re-flight", "再飛行"    (yes/1/true/○/再: a re-flight)
//   note      "note", "備考", "メモ"
//   readings  by the batch's names (batch/column_names.h): θ1 φ1 θ2 φ2 for the two-line
//             method, φ1 φ2 for the baseline one; L1 and L2 may stand in the table too,
//             the same on every row, in place of the setup's.
// An empty reading, or "lost" / "ロスト", is a station that lost the track. Figures are in
// the user's form (the decimal separator of the locale) and are kept in the file's.
// The roster is the table's competitors in the order they first appear, each with the
// name and team of that first row. Other columns are ignored. A table without any
// reading column is a roster alone: its rows are competitors (and events), no flights,
// as for printing the station forms before the day.
//   bib,name,team,event,attempt,θ1,φ1,θ2,φ2
//   1,山田,A,高度,1,30,40,20,35        -> flight 1/高度/1, stations 30/40 and 20/35
//   2,佐藤,A,高度,1,30,40,,            -> station 2 lost
// The method is the setup's when given; otherwise two-line when the table names θ1 or
// θ2, baseline when it names only the elevations.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "session/row_source.h"
#include "session/session.h"

namespace tsubasami::session {

// The setup as the tool's options give it; empty texts are not given.
struct TableSetup {
  std::optional<Method> method = std::nullopt;
  std::string l1 = {}, l2 = {}, baseline = {};
  std::array<std::string, kStationCount> eye_height = {};
  std::string target = {};  // every event a target event with this height
  LostRule rule = LostRule::kNoScore;
};

enum class TableProblemKind {
  kNoColumnNames,  // the first row names no bib column (fatal)
  kMissingColumn,  // a reading the method needs has no column (fatal; subject: its name)
  kDamagedRow,     // broken quoting or over the limits: row left out
  kNoBib,          // an empty bib: row left out
  kBadAttempt,     // not a whole number of 1 or more: row left out (subject: the text)
  kBadReflight,    // not a yes or a no: row left out (subject: the text)
  kOtherName,      // the bib's name or team differs from its first row: the first kept
  kOtherDistance,  // L1 or L2 differs from the first row's (fatal; subject: its name)
};

struct TableProblem {
  TableProblemKind kind = TableProblemKind::kDamagedRow;
  std::size_t line = 0;
  std::string subject = {};
  bool Fatal() const {
    return kind == TableProblemKind::kNoColumnNames || kind == TableProblemKind::kMissingColumn ||
           kind == TableProblemKind::kOtherDistance;
  }
};

struct TableImport {
  Session session = {};
  std::vector<TableProblem> problems = {};
  bool Usable() const {
    for (const TableProblem& p : problems)
      if (p.Fatal()) return false;
    return true;
  }
};

// `separator` is the user's decimal separator, in which the table's figures are typed.
TableImport ImportFlightTable(RowSource& rows, const TableSetup& setup, char separator);

}  // namespace tsubasami::session
