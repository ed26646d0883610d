#include <windows.h>

#include "batch/platform/code_page_codec.h"

namespace tsubasami::batch {
namespace {

// A double-byte code page through MultiByteToWideChar and WideCharToMultiByte, one
// character at a time, so that a broken one is found where it is.
class CodePageCodec final : public TextCodec {
 public:
  explicit CodePageCodec(UINT code_page) : code_page_(code_page) {}

  Decoded Decode(std::string_view in) const override {
    const bool double_byte = IsDBCSLeadByteEx(code_page_, static_cast<BYTE>(in[0])) != 0;
    if (double_byte && in.size() < 2) return {DecodeStatus::kIncomplete};
    const int length = double_byte ? 2 : 1;
    wchar_t wide[2] = {};
    if (MultiByteToWideChar(code_page_, MB_ERR_INVALID_CHARS, in.data(), length, wide, 2) != 1) return {};
    return {DecodeStatus::kOk, static_cast<std::size_t>(length), static_cast<char32_t>(wide[0])};
  }

  bool Encode(char32_t code_point, std::string& out) const override {
    if (code_point > 0xFFFF) return false;  // no character of these code pages lies beyond
    const auto wide = static_cast<wchar_t>(code_point);
    char bytes[4] = {};
    BOOL used_default = FALSE;
    const int length = WideCharToMultiByte(code_page_, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes,
                                           nullptr, &used_default);
    if (length <= 0 || used_default) return false;
    out.append(bytes, static_cast<std::size_t>(length));
    return true;
  }

 private:
  UINT code_page_;
};

}  // namespace

std::unique_ptr<TextCodec> MakeCodePageCodec(std::string_view name) {
  if (name == "CP932") return std::make_unique<CodePageCodec>(932);
  return nullptr;
}

}  // namespace tsubasami::batch
