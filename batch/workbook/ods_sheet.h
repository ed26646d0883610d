// The sheets of an .ods (batch/workbook/workbook_format.h): the tables of content.xml,
// their rows and cells repeated as the file says, paragraphs joined by line breaks,
// comments on cells left out.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "batch/workbook/sheet_rows.h"
#include "batch/workbook/workbook_format.h"
#include "batch/workbook/zip_archive.h"

namespace tsubasami::batch {

std::vector<std::string> OdsSheetNames(const ZipArchive& archive, const WorkbookLimits& limits);

std::unique_ptr<SheetRowSource> OpenOdsSheet(const ZipArchive& archive, std::string_view sheet,
                                             const WorkbookLimits& limits, char decimal_separator);

}  // namespace tsubasami::batch
