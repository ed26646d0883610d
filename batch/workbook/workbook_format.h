// The sheets of the two workbook formats the batch reads, from a zip archive held in
// memory (batch/workbook/zip_archive.h):
//   Office Open XML (.xlsx: Excel, LibreOffice, Google Sheets)  xl/workbook.xml, its
//       relationships, shared strings, number formats and worksheets;
//   OpenDocument (.ods: LibreOffice)                            content.xml's tables.
// A sheet is chosen by its name (compared as written), or the first one. Cells give their
// values as the workbook holds them (batch/workbook/cell_text.h): numbers as stored,
// formulas by the value last calculated, strings with their rich-text runs joined and
// their phonetic guides left out, merged and empty cells empty.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "batch/workbook/sheet_rows.h"
#include "batch/workbook/zip_archive.h"

namespace tsubasami::batch {

struct WorkbookLimits {
  std::size_t max_part_bytes = std::size_t{256} << 20;    // one part unpacked
  std::size_t max_strings_bytes = std::size_t{64} << 20;  // the shared strings together
  SheetLimits sheet = {};
};

enum class WorkbookFormat { kNone, kXlsx, kOds };

// What the archive holds: a workbook of one of the formats, or none.
WorkbookFormat FormatOf(const ZipArchive& archive);

// The names of the sheets, in their order.
std::vector<std::string> SheetNames(const ZipArchive& archive, WorkbookFormat format,
                                    const WorkbookLimits& limits);

// The rows of the sheet named `sheet` (empty: the first); nullptr when there is no such
// sheet. Numbers are written with `decimal_separator`.
std::unique_ptr<SheetRowSource> OpenSheet(const ZipArchive& archive, WorkbookFormat format, std::string_view sheet,
                                          const WorkbookLimits& limits, char decimal_separator);

}  // namespace tsubasami::batch
