/*
 * Writes rows with the delimiter and line end of the given dialect, the added columns following
 * the row's own fields.
 */
#include "cli/batch_row_writer.h"

namespace tsubasami::cli {
namespace {

// kNone ends rows with "\n" just as kLf does.
std::string_view LineEndText(LineEnd line_end) {
  switch (line_end) {
    case LineEnd::kCrLf: return "\r\n";
    case LineEnd::kCr: return "\r";
    case LineEnd::kLf:
    case LineEnd::kNone: break;
  }
  return "\n";
}

}  // namespace

// Keeps a reference to `text`, which must outlive the writer.
BatchRowWriter::BatchRowWriter(BufferedWriter& out, const Dialect& dialect, const FileText& text)
    : rows_(out, dialect.delimiter, LineEndText(dialect.line_end)), text_(text) {}

void BatchRowWriter::WriteColumnNames(std::span<const std::string_view> names) {
  for (const std::string_view name : names) rows_.Field(name);
  for (const std::string_view added : kAddedColumns) rows_.Field(added);
  rows_.EndRow();
}

void BatchRowWriter::WriteRow(std::span<const std::string_view> fields, std::size_t width,
                              const RowVerdict& verdict) {
  for (const std::string_view field : fields) rows_.Field(field);
  // With three fields and a width of 6, columns 3 to 5 are filled and the outcome lands in the
  // seventh. A longer row is not cut.
  for (std::size_t column = fields.size(); column < width; ++column) rows_.Field("");
  // These three follow the order of kAddedColumns.
  rows_.Field(verdict.outcome);
  rows_.Field(verdict.answer);
  rows_.Field(verdict.note.empty() ? verdict.note : text_.FromUtf8(verdict.note));
  rows_.EndRow();
}

}  // namespace tsubasami::cli
