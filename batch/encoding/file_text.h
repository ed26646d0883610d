// The text of a batch file in its own encoding, and the UTF-8 the tool thinks in.
//
// UTF-8 files (and UTF-16 ones, which arrive decoded) need nothing. A file that is not
// UTF-8 is taken for CP932 (Shift-JIS, as Excel saves CSV in Japan): its bytes pass
// through the batch unchanged, its column names are read through CP932, and the notes
// the batch adds to it are written in CP932.
//   FileText(true).ToUtf8("\x83\xC6" "1") -> "θ1"
//   FileText(true).FromUtf8("θ1")         -> "\x83\xC6" "1"
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "batch/encoding/text_converter.h"

namespace tsubasami::batch {

class FileText {
 public:
  explicit FileText(bool shift_jis);
  std::string ToUtf8(std::string_view text) const;
  std::string FromUtf8(std::string_view text) const;

 private:
  std::unique_ptr<TextConverter> to_utf8_;
  std::unique_ptr<TextConverter> from_utf8_;
};

}  // namespace tsubasami::batch
