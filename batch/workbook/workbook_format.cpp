/*
 * Tells the format by the parts in the archive and sends each request to that format's reader. A
 * format other than kOds goes to the .xlsx reader, so a caller has to rule out kNone first, as
 * WorkbookRecords does.
 */
#include "batch/workbook/workbook_format.h"

#include "batch/workbook/ods_sheet.h"
#include "batch/workbook/xlsx_parts.h"

namespace tsubasami::batch {
namespace {

constexpr std::string_view kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

}  // namespace

WorkbookFormat FormatOf(const ZipArchive& archive) {
  if (archive.Find("xl/workbook.xml") != nullptr) return WorkbookFormat::kXlsx;
  const ZipEntry* mimetype = archive.Find("mimetype");
  // The entry's size is checked before reading, so a large part that merely bears the name is not
  // read; the content must equal the type exactly, with no line end after it.
  if (mimetype != nullptr && mimetype->size < 256 && archive.Find("content.xml") != nullptr &&
      archive.ReadAll(*mimetype, 256) == kOdsMimeType)
    return WorkbookFormat::kOds;
  return WorkbookFormat::kNone;
}

std::vector<std::string> SheetNames(const ZipArchive& archive, WorkbookFormat format,
                                    const WorkbookLimits& limits) {
  if (format == WorkbookFormat::kOds) return OdsSheetNames(archive, limits);
  std::vector<std::string> names;
  for (const auto& [name, path] : ReadXlsxParts(archive, limits).sheets) names.push_back(name);
  return names;
}

std::unique_ptr<SheetRowSource> OpenSheet(const ZipArchive& archive, WorkbookFormat format, std::string_view sheet,
                                          const WorkbookLimits& limits, char decimal_separator) {
  if (format == WorkbookFormat::kOds) return OpenOdsSheet(archive, sheet, limits, decimal_separator);
  return OpenXlsxSheet(archive, sheet, limits, decimal_separator);
}

}  // namespace tsubasami::batch
