// The tool's batch mode: rows of six values in, one row per input record out.
//
// A first row that names the six inputs (batch/column_names.h) is column names: the
// inputs are read from their columns in any order, every other column is written back
// in its place, and the row is repeated with "outcome", "answer" and "note" added.
// Without it, rows are six values by position, and empty fields after the sixth are
// padding. A first row that names some inputs but not all six exactly once stops the
// batch before anything is written. Each output row repeats the row's fields, then its
// outcome, answer and note, in the input's own dialect (batch/dialect.h) and encoding
// (batch/encoding/text_encoding.h):
//   100,100,45,45,45,45   -> 100,100,45,45,45,45,ok,70.7,
//   0,0,0,0,0,0           -> 0,0,0,0,0,0,zero-elevation,,φ1 and φ2 are 0
//   1,2,3                 -> 1,2,3,bad-row,,"3 fields, 6 expected"
// Rows with broken quoting or the wrong number of fields get "bad-row"; rows over the
// reader's limits get one empty field in place of their fields. With the measurement
// check, each row gets the check's seven columns after its note
// (batch/batch_row_writer.h); the outcome and answer stay what they are without it.
// Layout problems and
// the domain error reports go to `err` as "NAME:LINE: text", and a summary line ends
// it. Output is written whenever reading would wait. Only IoError stops the batch early.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "batch/batch_summary.h"
#include "batch/csv_reader.h"
#include "batch/io/byte_stream.h"

namespace tsubasami::batch {

struct BatchInput {
  ByteSource& source;
  std::string name;  // the file name, for messages
  CsvReaderLimits limits = {};
  char delimiter = '\0';  // '\0': told by the first row
  // With the measurement check: the reading error in degrees; empty: no check.
  std::optional<double> check_reading_error = std::nullopt;
};

struct BatchResult {
  BatchTally tally;
  bool stopped = false;  // the column names were wrong; nothing was written
};

BatchResult RunBatch(const BatchInput& input, ByteSink& out, ByteSink& err);

}  // namespace tsubasami::batch
