// A workbook's sheet as the batch's records (batch/dialect.h's RecordSource): each row
// a record of its cells' texts, its line the sheet's row number; the table found under
// its title among the first rows, as in a text file (batch/table_layout.h). A row whose
// first cell starts with '#' is a comment, as a line of a text file is (its cells in one
// piece), so that the batch decides alike whether it is a row after all. The output is
// CSV: "," between fields, or ";" where the decimal separator is ",", and CRLF.
//   WorkbookRecords(zip bytes, "", …) -> the first sheet's rows
//   WorkbookRecords(zip bytes, "Day 2", …) with no such sheet -> throws WorkbookError naming the sheets
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "batch/column_names.h"
#include "batch/csv_reader.h"
#include "batch/dialect.h"
#include "batch/table_layout.h"
#include "batch/workbook/workbook_format.h"
#include "batch/workbook/zip_archive.h"

namespace tsubasami::batch {

class WorkbookRecords final : public RecordSource {
 public:
  // `bytes` is the whole file; `sheet` its sheet's name, or empty for the first.
  WorkbookRecords(std::string bytes, std::string_view sheet, const WorkbookLimits& limits,
                  const ColumnChoice* columns);
  bool Next(CsvRecord& record) override;
  const Dialect& GetDialect() const override { return dialect_; }
  const TableLayout& Layout() const override { return layout_; }

 private:
  std::unique_ptr<SheetRowSource> Open() const;
  void Publish(SheetRow&& row, CsvRecord& record);

  std::string bytes_;
  ZipArchive archive_;
  WorkbookFormat format_;
  std::string sheet_;
  WorkbookLimits limits_;
  char decimal_separator_;
  Dialect dialect_;
  TableLayout layout_;
  std::unique_ptr<SheetRowSource> rows_;
  std::vector<std::string> cells_;
  std::string joined_;
};

}  // namespace tsubasami::batch
