#include "batch/encoding/file_text.h"

namespace tsubasami::batch {
namespace {

// Excel's Japanese code page. The WebAssembly C library (musl) knows only its base,
// Shift_JIS, which agrees with it on every character of the column names and notes.
#ifdef __EMSCRIPTEN__
constexpr const char* kJapaneseCodePage = "SHIFT_JIS";
#else
constexpr const char* kJapaneseCodePage = "CP932";
#endif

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
