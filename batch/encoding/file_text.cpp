/*
 * Converts through CP932 or hands back a plain copy, as ShiftJis answers at the moment of each
 * call.
 */
#include "batch/encoding/file_text.h"

namespace tsubasami::batch {
namespace {

// Excel's Japanese code page, converted by our own codec on every system.
constexpr const char* kJapaneseCodePage = "CP932";

}  // namespace

FileText::FileText(bool shift_jis)
    : shift_jis_(shift_jis),
      to_utf8_(std::make_unique<TextConverter>("UTF-8", kJapaneseCodePage, "\xEF\xBF\xBD", 1)),
      from_utf8_(std::make_unique<TextConverter>(kJapaneseCodePage, "UTF-8", "?", 1)) {}

// The plan is kept by address and must outlive this object; its answer replaces the false passed
// on here, and can change once the plan decides.
FileText::FileText(const EncodingPlan& plan) : FileText(false) { plan_ = &plan; }

std::string FileText::ToUtf8(std::string_view text) const {
  return ShiftJis() ? to_utf8_->ConvertAll(text) : std::string(text);
}

std::string FileText::FromUtf8(std::string_view text) const {
  return ShiftJis() ? from_utf8_->ConvertAll(text) : std::string(text);
}

}  // namespace tsubasami::batch
