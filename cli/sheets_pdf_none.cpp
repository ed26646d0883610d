// Builds without cairo and pango: no PDF.
#include <stdexcept>

#include "batch/messages/messages.h"
#include "cli/sheets_pdf.h"

namespace tsubasami::cli {

bool SheetsPdfAvailable() { return false; }

void WriteSheetsPdf(std::span<const session::SheetPage> /*pages*/, const std::string& /*path*/) {
  throw std::runtime_error(batch::Tr("this tsubasami-calc was built without PDF output (cairo and pango)"));
}

}  // namespace tsubasami::cli
