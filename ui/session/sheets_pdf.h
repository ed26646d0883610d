// The session's printable sheets (session/sheets/sheets.h) as an A4 PDF, drawn with
// QPdfWriter from the same description the tool draws with cairo: boxes shaded first,
// then outlines and lines, then each text run in IPA P Gothic, scaled down to its box
// where the font is wider than the layout's estimate.
//   WriteSheetsPdf(DescribeSheets(...), "day.pdf") -> "" and day.pdf, one A4 page a sheet
#pragma once

#include <QString>
#include <span>

#include "session/sheets/sheet.h"

namespace tsubasami {

// Empty on success, else why the PDF could not be written (nothing is left at `path`).
QString WriteSheetsPdf(std::span<const session::SheetPage> pages, const QString& path, const QString& title);

}  // namespace tsubasami
