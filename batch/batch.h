// The tool's batch mode: a flight log in, one row per input line out.
//
// The input is a delimited text file (CSV, TSV; batch/dialect.h, encodings in
// batch/encoding/) or a workbook (.xlsx, .ods; batch/workbook/); any other file is
// refused, naming what it is (batch/input_kind.h). The table is found under its title
// (batch/table_layout.h): with a header that names the six inputs, they are read from
// their columns in any order, every other column is written back in its place, and the
// header is repeated with "outcome", "answer" and "note" added (the tool's own columns of
// an earlier run are replaced). Without one, rows are six values by position, and empty
// fields after the sixth are padding. Each row repeats its fields, then its outcome,
// answer and note, in the input's own dialect and encoding (a workbook: CSV in UTF-8 with
// a byte order mark):
//   100,100,45,45,45,45   -> 100,100,45,45,45,45,ok,70.7,
//   0,0,0,0,0,0           -> 0,0,0,0,0,0,zero-elevation,,φ1 and φ2 are 0
//   1,2,3                 -> 1,2,3,bad-row,,"3 fields, 6 expected"
// Titles above the table, blank lines (nothing but separators and spaces) and comments
// (lines starting with '#' that are not a row of six numbers) are written back as they
// stand, in their places, and counted. Rows with broken quoting or the wrong number of
// fields get "bad-row"; rows over the reader's limits get empty fields in place of their
// fields. With the measurement check, each row gets the check's columns after its note
// (batch/batch_row_writer.h); the outcome and answer stay what they are without it.
// Layout problems, encoding damage and the domain error reports go to `err` as
// "NAME:LINE: text", and a summary line ends it. Output is written whenever reading would
// wait. A header that names some inputs but not all, a file without a table and a file
// that is not a flight log stop the batch before anything is written; IoError stops it
// early; an interruption (batch/platform/interruption.h) ends it after the row in hand,
// with the summary.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "batch/batch_summary.h"
#include "batch/column_names.h"
#include "batch/csv_reader.h"
#include "batch/encoding/encoding_plan.h"
#include "batch/io/byte_stream.h"

namespace tsubasami::batch {

// What the user chose besides the file and the check (the tool's options, the page's).
struct BatchOptions {
  std::optional<ColumnChoice> columns = std::nullopt;  // --columns
  std::string sheet = {};                              // --sheet: a workbook's sheet; empty: the first
  EncodingOptions encodings = {};                      // --input-encoding, --output-encoding, the locale's
  bool empty_is_error = false;                         // a file named by the user, not a stream
};

struct BatchInput {
  ByteSource& source;
  std::string name;  // the file name, for messages
  CsvReaderLimits limits = {};
  char delimiter = '\0';  // '\0': told by the first lines
  // With the measurement check: the reading error in degrees; empty: no check.
  std::optional<double> check_reading_error = std::nullopt;
  BatchOptions options = {};
};

struct BatchResult {
  BatchTally tally;
  // The header was wrong, there was no table, or the file is no flight log; nothing
  // was written.
  bool stopped = false;
  bool broken = false;     // a workbook's sheet broke off after its first rows
  int interrupted_by = 0;  // the signal that ended the batch early, or 0
};

BatchResult RunBatch(const BatchInput& input, ByteSink& out, ByteSink& err);

}  // namespace tsubasami::batch
