// The tool's batch mode: rows of six values in, one CSV row per input row out.
//
// Each output row repeats the row's fields as read, then its outcome and answer:
//   100,100,45,45,45,45   -> 100,100,45,45,45,45,ok,70.7
//   0,0,0,0,0,0           -> 0,0,0,0,0,0,zero-elevation,
//   1,2,3                 -> 1,2,3,bad-row,
// A first row in which no field converts as a number holds column names: it is
// repeated with "outcome" and "answer" added. Rows with the wrong number of fields or
// broken quoting get "bad-row"; rows over the reader's limits get one empty field in
// place of their fields and "bad-row". Problems with a row's layout and the domain
// error reports are written to `err` as "NAME:LINE: text". Nothing is dropped, and the
// batch always runs to the end of the input; only IoError stops it.
#pragma once

#include <cstddef>
#include <string>

#include "cli/byte_stream.h"
#include "cli/csv_reader.h"

namespace tsubasami::cli {

struct BatchInput {
  ByteSource& source;
  std::string name;  // the file name, for messages
  CsvReaderLimits limits = {};
};

// Returns the number of data rows written (column names not counted).
std::size_t RunBatch(const BatchInput& input, ByteSink& out, ByteSink& err);

}  // namespace tsubasami::cli
