// Where the batch writes its rows: the row's own fields, then the columns the batch
// adds (batch/added_columns.h). A column added later goes into kAddedColumns and
// RowVerdict, nowhere else.
//   fields 100,100,45,45,45,45 + {ok, 70.7, ""}        -> 100,100,45,45,45,45,ok,70.7,
//   fields x,100,45,45,45,45   + {bad-input, "", note} -> x,100,45,45,45,45,bad-input,,"L1: ""x"" is not a number"
// With the measurement check (--check) nine more columns follow the note, figures in
// metres or per cent with one decimal and "." as the decimal point, empty where the
// check gives no such figure, all of them empty for a row without an answer; the band
// (the root-sum-square one; the tool's single --check shows both) only where the
// stations agree, and a note on every verdict but closed (batch/check_note.h):
//   300,400,30,20,40,35 -> …,ok,203.0,,189.4,214.0,6.1,closed,104.5,112.9,2.7,1.3,
//   100,100,45,45,45,45 -> …,ok,70.7,,,,,weak-geometry,,,,,"weak-geometry: the sight lines …"
//   0,0,0,0,0,0         -> …,zero-elevation,,φ1 and φ2 are 0,,,,,,,,,
// Lines the batch passes through (titles, comments, blank lines) are written as they
// stand, without the added columns.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "batch/added_columns.h"
#include "batch/csv_reader.h"
#include "batch/csv_writer.h"
#include "batch/dialect.h"
#include "batch/encoding/encoding_plan.h"
#include "batch/encoding/file_text.h"
#include "batch/io/buffered_writer.h"
#include "calc/measurement_check.h"

namespace tsubasami::batch {

struct RowVerdict {
  std::string_view outcome;
  std::string_view answer;  // empty unless ok
  std::string note;         // UTF-8; empty when ok
  // The measurement check of a row with an answer, when the batch checks, with its note.
  std::optional<TMeasurementCheck> check = std::nullopt;
  std::string check_note = {};
};

class BatchRowWriter {
 public:
  // `with_check`: add the measurement check's columns. The plan hears before the batch
  // writes text of its own beyond ASCII.
  BatchRowWriter(BufferedWriter& out, const Dialect& dialect, const FileText& text, EncodingPlan& plan,
                 bool with_check);

  void WriteColumnNames(std::span<const std::string_view> names);
  // Writes the record's first `count` fields, then empty ones up to `width` fields.
  void WriteRow(const CsvRecord& record, std::size_t count, std::size_t width, const RowVerdict& verdict);
  // Writes a line the batch passes through: a comment's bytes as they stand, another
  // record's fields as read.
  void WriteLine(const CsvRecord& record);

 private:
  void WriteCheck(const std::optional<TMeasurementCheck>& check, const std::string& note);
  void OwnText(const std::string& utf8);

  CsvRowWriter rows_;
  BufferedWriter& out_;
  const FileText& text_;
  EncodingPlan& plan_;
  std::string line_end_;
  std::span<const std::string_view> added_columns_;
};

}  // namespace tsubasami::batch
