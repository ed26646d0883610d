// Conversion between character encodings, chunk by chunk, never failing: a byte
// sequence that has no place in the target becomes a replacement. Our own codecs do it
// (text_converter_codec.cpp) for "UTF-8", "UTF-16LE", "UTF-16BE", "CP932" and
// "CP1252", so that the tool on every system and the page give the same bytes.
//   TextConverter("UTF-8", "UTF-16LE", ...) on "a\0\xB8\x03" -> "aθ"
//   TextConverter("CP932", "UTF-8", ...) on "θ"               -> "\x83\xC6"
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tsubasami::batch {

class TextConverter {
 public:
  // `replacement` is written, in the target encoding, for each broken unit of
  // `unit_bytes` bytes of the source and for each character the target has no place
  // for. Throws std::runtime_error for an unknown encoding.
  TextConverter(const char* to, const char* from, std::string replacement, std::size_t unit_bytes);
  ~TextConverter();
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;

  // Appends the conversion of `in` to `out` and returns the bytes of `in` used: all
  // but an incomplete character at its end, unless `final`.
  std::size_t Convert(std::string_view in, std::string& out, bool final);

  // The whole of `in`, converted.
  std::string ConvertAll(std::string_view in);

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
};

}  // namespace tsubasami::batch
