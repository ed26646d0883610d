// GNU iconv behind TextConverter's contract, as a reference for our own codecs: a broken
// character becomes the replacement and the conversion goes on `unit_bytes` further, a
// character the target has no place for becomes one replacement; an incomplete one
// waits for more input unless `final`.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tsubasami::batch::test_support {

class IconvReference {
 public:
  IconvReference(const char* to, const char* from, std::string replacement, std::size_t unit_bytes);
  ~IconvReference();
  IconvReference(const IconvReference&) = delete;
  IconvReference& operator=(const IconvReference&) = delete;

  // Appends the conversion of `in` to `out` and returns the bytes of `in` used; starts
  // from the initial state each time.
  std::size_t Convert(std::string_view in, std::string& out, bool final);

 private:
  // The bytes of one whole character at the start of `in`, or 0 when it is broken.
  std::size_t CharacterLength(std::string_view in);

  void* descriptor_;
  void* decoder_;  // from the source encoding to UTF-32, to tell broken from unwritable
  std::string replacement_;
  std::size_t unit_bytes_;
};

}  // namespace tsubasami::batch::test_support
