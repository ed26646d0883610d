/*
 * Turns a stream of row and cell events into consecutively numbered rows. Gaps and empty cells are
 * only counted, and become real rows or cells when content follows them. Take has to be drained
 * before the next row with content ends, because EndRow then overwrites the ready row and its
 * counters.
 */
#include "batch/workbook/sheet_rows.h"

#include <algorithm>
#include <utility>

namespace tsubasami::batch {

void RowAssembler::StartRow(std::size_t number) {
  const std::size_t at = std::max(number, last_number_ + 1);
  // With last_number_ 3 and number 7, three empty rows are added for 4 to 6.
  empty_rows_ += at - last_number_ - 1;  // rows the sheet skips
  last_number_ = at;
  current_ = {};
  current_.number = at;
  next_column_ = 0;
  row_bytes_ = 0;
}

void RowAssembler::AddCell(std::size_t column, const std::string& text, std::size_t times) {
  if (current_.too_long) return;
  const std::size_t at = std::max(column, next_column_);
  next_column_ = at + times;
  if (text.empty()) return;  // placed when a cell with text follows
  if (next_column_ > limits_.max_cells || row_bytes_ + text.size() * times > limits_.max_row_bytes) {
    current_.too_long = true;
    current_.cells.clear();
    return;
  }
  // at is never below the count of cells so far, so this only pads the gap with empty cells.
  current_.cells.resize(at, std::string());
  for (std::size_t copy = 0; copy < times; ++copy) current_.cells.push_back(text);
  row_bytes_ += text.size() * times;
}

void RowAssembler::EndRow(std::size_t times) {
  last_number_ = current_.number + times - 1;
  if (current_.cells.empty() && !current_.too_long) {
    empty_rows_ += times;
    return;
  }
  ready_ = std::move(current_);
  ready_copies_ = times;
  ready_empty_ = empty_rows_;
  empty_rows_ = 0;
}

bool RowAssembler::Take(SheetRow& row) {
  if (ready_empty_ > 0) {
    --ready_empty_;
    row = {};
    row.number = next_number_++;
    return true;
  }
  if (ready_copies_ == 0) return false;
  --ready_copies_;
  row = ready_;
  row.number = next_number_++;
  return true;
}

}  // namespace tsubasami::batch
