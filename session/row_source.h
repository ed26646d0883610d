// Where a flight table's rows come from: a CSV file or a workbook's sheet through the
// batch's input (session/table_row_source.h), or rows made by a test or a face. A source
// gives the table's rows in order as UTF-8 fields, the column names first; the flight
// table (session/flight_table.h) reads any source the same way.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tsubasami::session {

struct TableRow {
  std::vector<std::string> fields = {};  // UTF-8
  std::size_t line = 0;                  // where the row starts (a sheet's row number), for messages
  bool damaged = false;                  // broken quoting or over the reader's limits: fields not usable
};

class RowSource {
 public:
  virtual ~RowSource() = default;
  // The next row, skipping blank lines; false at the end.
  virtual bool Next(TableRow& row) = 0;
};

}  // namespace tsubasami::session
