// Conversion between two encodings through their TextCodecs, chunk by chunk, never
// failing, with TextConverter's contract. One rule for what does not convert, the same
// on every system: a broken character becomes the replacement and the conversion goes
// on `unit_bytes` further (judged as GNU iconv judges it); a character the target has
// no place for becomes one replacement; an incomplete character waits for more input
// unless `final`, when it and everything after it become one replacement.
//   CodecConverter(UTF-16LE, UTF-8, "\xFD\xFF", 1).Convert("a\xFF", out, true) -> "a\0\xFD\xFF"
//   CodecConverter(CP932, UTF-8, "?", 1).Convert("45\xEF\xBF\xBD", out, true)  -> "45?"
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "batch/encoding/text_codec.h"

namespace tsubasami::batch {

class CodecConverter {
 public:
  CodecConverter(std::unique_ptr<TextCodec> to, std::unique_ptr<TextCodec> from, std::string replacement,
                 std::size_t unit_bytes);

  // Appends the conversion of `in` to `out` and returns the bytes of `in` used.
  std::size_t Convert(std::string_view in, std::string& out, bool final) const;

 private:
  std::unique_ptr<TextCodec> to_;
  std::unique_ptr<TextCodec> from_;
  std::string replacement_;
  std::size_t unit_bytes_;
};

}  // namespace tsubasami::batch
