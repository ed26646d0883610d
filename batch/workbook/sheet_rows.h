// A sheet's rows as the batch reads them, whatever the workbook's format: the row's
// number and its cells' texts from column A on, an empty cell for each one skipped,
// trailing empty cells left out. Rows the sheet skips come as empty rows, so that line
// numbers are row numbers, but empty rows after the last one with content are left out.
// A row wider than the limits, or with more text, has no cells and is too long.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tsubasami::batch {

struct SheetRow {
  std::size_t number = 0;  // 1-based, as the sheet numbers it
  std::vector<std::string> cells;
  bool too_long = false;
};

class SheetRowSource {
 public:
  virtual ~SheetRowSource() = default;
  // The next row; false after the last one with content.
  virtual bool Next(SheetRow& row) = 0;
};

struct SheetLimits {
  std::size_t max_cells = 4096;
  std::size_t max_row_bytes = std::size_t{16} << 20;
};

// Collects one row's cells as a format's reader finds them, and hands out rows in
// order from row 1, the empty ones only once a row with content follows them.
class RowAssembler {
 public:
  explicit RowAssembler(SheetLimits limits) : limits_(limits) {}

  // The row `number` begins (0, or a number at or below the last one's: the next row).
  void StartRow(std::size_t number);
  // A cell at `column` (0-based; at or before the last one's: the next column),
  // repeated `times`.
  void AddCell(std::size_t column, const std::string& text, std::size_t times = 1);
  // Ends the row, repeated `times`.
  void EndRow(std::size_t times = 1);
  // The next row to hand out, if any; call until false after each EndRow.
  bool Take(SheetRow& row);

 private:
  SheetLimits limits_;
  SheetRow current_;
  std::size_t next_column_ = 0;
  std::size_t row_bytes_ = 0;
  std::size_t last_number_ = 0;   // the last row begun or ended
  std::size_t empty_rows_ = 0;    // held back until a row with content comes
  std::size_t ready_empty_ = 0;   // empty rows to hand out before the ready one
  std::size_t ready_copies_ = 0;  // copies of the ready row still to hand out
  SheetRow ready_;
  std::size_t next_number_ = 1;
};

}  // namespace tsubasami::batch
