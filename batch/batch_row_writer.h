// Where the batch writes its rows: the row's own fields, then the columns the batch
// adds. A column added later goes into kAddedColumns and RowVerdict, nowhere else.
//   fields 100,100,45,45,45,45 + {ok, 70.7, ""}        -> 100,100,45,45,45,45,ok,70.7,
//   fields x,100,45,45,45,45   + {bad-input, "", note} -> x,100,45,45,45,45,bad-input,,"L1: ""x"" is not a number"
// With the measurement check (--check) seven more columns follow the note, figures in
// metres or per cent with one decimal and "." as the decimal point, empty where the
// check gives no such figure, all of them empty for a row without an answer:
//   300,400,30,20,40,35 -> …,ok,203.0,,189.4,214.0,6.1,closed,104.5,112.9,±2.7 m (1.3 %)
//   100,100,45,45,45,45 -> …,ok,70.7,,,,,weak-geometry,,,±1.0 m (1.4 %)
//   0,0,0,0,0,0         -> …,zero-elevation,,φ1 and φ2 are 0,,,,,,,
// height_error is the band of the answer for the reading error (the root-sum-square
// one; the tool's single --check shows both), in metres and in per cent of the answer.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "batch/csv_reader.h"
#include "batch/csv_writer.h"
#include "batch/dialect.h"
#include "batch/encoding/file_text.h"
#include "batch/io/buffered_writer.h"
#include "calc/measurement_check.h"

namespace tsubasami::batch {

// The names of the added columns, as the column-name row gets them: the first
// kOutcomeColumnCount always, the others with the measurement check.
// clang-format off
inline constexpr std::array<std::string_view, 10> kAddedColumns = {
    "outcome",         "answer", "note",   "station1_height", "station2_height",
    "closure_percent", "verdict", "foot_x", "foot_y",         "height_error"};
// clang-format on
inline constexpr std::size_t kOutcomeColumnCount = 3;

struct RowVerdict {
  std::string_view outcome;
  std::string_view answer;  // empty unless ok
  std::string note;         // UTF-8; empty when ok
  // The measurement check of a row with an answer, when the batch checks.
  std::optional<TMeasurementCheck> check = std::nullopt;
};

class BatchRowWriter {
 public:
  // `with_check`: add the measurement check's columns.
  BatchRowWriter(BufferedWriter& out, const Dialect& dialect, const FileText& text, bool with_check);

  void WriteColumnNames(std::span<const std::string_view> names);
  // Writes the record's first `count` fields, then empty ones up to `width` fields.
  void WriteRow(const CsvRecord& record, std::size_t count, std::size_t width, const RowVerdict& verdict);

 private:
  void WriteCheck(const std::optional<TMeasurementCheck>& check);

  CsvRowWriter rows_;
  const FileText& text_;
  std::span<const std::string_view> added_columns_;
};

}  // namespace tsubasami::batch
