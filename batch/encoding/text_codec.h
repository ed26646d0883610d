// One character at a time in and out of an encoding, for conversions that the C
// library does not do (Windows has no iconv). Broken input is judged as GNU iconv
// judges it, so that both builds answer the same bytes:
//   - a sequence that cannot be a character is invalid at its first byte;
//   - a start of a character cut off by the end of the input is incomplete, as long
//     as every byte after its first could still belong to it.
//   Utf8Codec().Decode("\xCE\xB8!") -> {kOk, 2, U'θ'}
//   Utf8Codec().Decode("\xE3\x81")  -> {kIncomplete}
//   Utf8Codec().Decode("\xC0\x80")  -> {kInvalid}
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tsubasami::batch {

enum class DecodeStatus { kOk, kInvalid, kIncomplete };

struct Decoded {
  DecodeStatus status = DecodeStatus::kInvalid;
  std::size_t length = 0;  // bytes of the character, for kOk
  char32_t code_point = 0;
};

class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // The character at the start of the non-empty `in`.
  virtual Decoded Decode(std::string_view in) const = 0;
  // Appends `code_point` to `out`; false when the encoding has no place for it.
  virtual bool Encode(char32_t code_point, std::string& out) const = 0;
};

// "UTF-8", "UTF-16LE" or "UTF-16BE"; nullptr for any other name.
std::unique_ptr<TextCodec> MakeUnicodeCodec(std::string_view name);

}  // namespace tsubasami::batch
