/*
 * Opens the sheet twice: a first pass over the leading rows lets FindTableLayout place the table,
 * and a second source starts again at row 1 for Next to hand out. Each row that Next pulls goes
 * through Publish, which fills the record from cells_ and joined_, members that the following call
 * overwrites.
 */
#include "batch/workbook/workbook_records.h"

#include <utility>

#include "batch/messages/messages.h"
#include "batch/messages/shown_text.h"
#include "batch/workbook/workbook_error.h"
#include "calc/decimal_separator.h"

namespace tsubasami::batch {
namespace {

// The delimiter counts too: 1,5 is quoted when "," separates the fields but not when ";" does.
bool NeedsQuotes(std::string_view cell, char delimiter) {
  return cell.find_first_of(std::string("\"\r\n") + delimiter) != std::string_view::npos;
}

// The cells as one line of CSV, quoted where they must be (a comment's line).
std::string LineOf(const std::vector<std::string>& cells, char delimiter, bool& quoted) {
  std::string line;
  quoted = false;
  for (std::size_t at = 0; at < cells.size(); ++at) {
    if (at > 0) line += delimiter;
    if (!NeedsQuotes(cells[at], delimiter)) {
      line += cells[at];
      continue;
    }
    quoted = true;
    line += '"';
    // A quote inside the cell is doubled: say "hi" becomes "say ""hi""".
    for (const char c : cells[at]) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += '"';
  }
  return line;
}

std::string SheetList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + ShownText(name);
  return list;
}

}  // namespace

// bytes_ is declared before archive_, and archive_ before format_, so each is ready when the next
// is built from it.
WorkbookRecords::WorkbookRecords(std::string bytes, std::string_view sheet, const WorkbookLimits& limits,
                                 const ColumnChoice* columns)
    : bytes_(std::move(bytes)),
      archive_(bytes_),
      format_(FormatOf(archive_)),
      sheet_(sheet),
      limits_(limits),
      decimal_separator_(DecimalSeparator()) {
  if (format_ == WorkbookFormat::kNone)
    throw WorkbookError(
        Format(Tr("{1}, not a flight log; the batch reads CSV or TSV text and .xlsx or .ods workbooks"),
               {Tr("a zip archive that holds no workbook")}));
  dialect_ = {decimal_separator_ == ',' ? ';' : ',', LineEnd::kCrLf};
  std::unique_ptr<SheetRowSource> first = Open();
  std::vector<LayoutLine> lines;
  SheetRow row;
  while (lines.size() < kLayoutLines && first->Next(row)) {
    // Worked out first, because the next line moves the cells away.
    const bool comment = !row.cells.empty() && row.cells[0].starts_with('#');
    lines.push_back({std::move(row.cells), comment, row.too_long, row.number});
  }
  layout_ = FindTableLayout(lines, true, false, columns);
  rows_ = Open();
}

// Each call gives a source of its own, which the constructor relies on to start over after its
// first pass.
std::unique_ptr<SheetRowSource> WorkbookRecords::Open() const {
  std::unique_ptr<SheetRowSource> rows = OpenSheet(archive_, format_, sheet_, limits_, decimal_separator_);
  if (!rows)
    throw WorkbookError(Format(Tr("the workbook has no sheet \"{1}\"; its sheets are {2}"),
                               {ShownText(sheet_), SheetList(SheetNames(archive_, format_, limits_))}));
  return rows;
}

bool WorkbookRecords::Next(CsvRecord& record) {
  SheetRow row;
  if (!rows_->Next(row)) return false;
  Publish(std::move(row), record);
  return true;
}

void WorkbookRecords::Publish(SheetRow&& row, CsvRecord& record) {
  cells_ = std::move(row.cells);
  // An empty row still gives a record with one empty field, while a row that is too long gives
  // none.
  if (cells_.empty() && !row.too_long) cells_.emplace_back();
  record = {};
  record.first_line = record.last_line = row.number;
  record.problems.too_long = row.too_long;
  joined_ = LineOf(cells_, dialect_.delimiter, record.quoted);
  record.comment = !cells_.empty() && cells_[0].starts_with('#');
  if (record.comment) {
    // With "," as delimiter, the cells #a and b,c become the single field #a,"b,c".
    record.fields.push_back(joined_);
  } else {
    for (const std::string& cell : cells_) record.fields.push_back(cell);
  }
  record.joined = joined_;
}

}  // namespace tsubasami::batch
