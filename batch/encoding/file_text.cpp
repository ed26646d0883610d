#include "batch/encoding/file_text.h"

namespace tsubasami::batch {
namespace {

// Excel's Japanese code page, converted by our own codec on every system.
constexpr const char* kJapaneseCodePage = "CP932";

}  // namespace

FileText::FileText(bool shift_jis) {
  if (!shift_jis) return;
  to_utf8_ = std::make_unique<TextConverter>("UTF-8", kJapaneseCodePage, "\xEF\xBF\xBD", 1);
  from_utf8_ = std::make_unique<TextConverter>(kJapaneseCodePage, "UTF-8", "?", 1);
}

std::string FileText::ToUtf8(std::string_view text) const {
  return to_utf8_ ? to_utf8_->ConvertAll(text) : std::string(text);
}

std::string FileText::FromUtf8(std::string_view text) const {
  return from_utf8_ ? from_utf8_->ConvertAll(text) : std::string(text);
}

}  // namespace tsubasami::batch
