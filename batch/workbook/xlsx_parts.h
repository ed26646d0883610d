// The parts of an .xlsx that its sheets need: the sheets' names and paths (from
// xl/workbook.xml and its relationships), the shared strings and the number formats'
// shapes by cell style (xl/styles.xml).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/workbook/cell_text.h"
#include "batch/workbook/sheet_rows.h"
#include "batch/workbook/workbook_format.h"
#include "batch/workbook/zip_archive.h"

namespace tsubasami::batch {

struct XlsxParts {
  std::vector<std::pair<std::string, std::string>> sheets;  // name, part path, in order
  std::vector<std::string> strings;
  std::vector<NumberShape> shapes;  // by the index of a cell's style
};

XlsxParts ReadXlsxParts(const ZipArchive& archive, const WorkbookLimits& limits);

// The path of the sheet named `name` (empty: the first), if there is one.
std::optional<std::string> SheetPath(const XlsxParts& parts, std::string_view name);

// Excel's escapes of characters XML cannot hold: "_x000D_" -> CR, "_x005F_" -> "_".
std::string DecodeEscapes(std::string_view text);

// The rows of an .xlsx sheet (batch/workbook/workbook_format.h).
std::unique_ptr<SheetRowSource> OpenXlsxSheet(const ZipArchive& archive, std::string_view sheet,
                                              const WorkbookLimits& limits, char decimal_separator);

}  // namespace tsubasami::batch
