// The session's sheets (session/sheets/sheets.h) written as a PDF of A4 pages with
// cairo and pango, in IPA P Gothic where it is installed (so Japanese shows), each text
// run scaled down to its box if the font draws it wider than the layout estimated.
// Builds without cairo and pango have no PDF: SheetsPdfAvailable() says so.
#pragma once

#include <span>
#include <string>

#include "session/sheets/sheet.h"

namespace tsubasami::cli {

bool SheetsPdfAvailable();

// Writes `pages` to `path`; throws std::runtime_error naming the file when it cannot.
void WriteSheetsPdf(std::span<const session::SheetPage> pages, const std::string& path);

}  // namespace tsubasami::cli
