// The text of a batch file in the encoding the batch works in, and the UTF-8 the tool
// thinks in.
//
// The batch works in UTF-8 (a file in another encoding arrives converted), except when
// it passes a CP932 file through to CP932 output (batch/encoding/encoding_plan.h): then
// the file's column names are read through CP932 and the notes the batch adds to it are
// written in CP932. A character CP932 has no place for becomes "?".
//   FileText(true).ToUtf8("\x83\xC6" "1") -> "θ1"
//   FileText(true).FromUtf8("θ1")         -> "\x83\xC6" "1"
//   FileText(false).FromUtf8("θ1")        -> "θ1"
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "batch/encoding/encoding_plan.h"
#include "batch/encoding/text_converter.h"

namespace tsubasami::batch {

class FileText {
 public:
  explicit FileText(bool shift_jis);
  // Follows the plan: CP932 once the plan works in it.
  explicit FileText(const EncodingPlan& plan);
  std::string ToUtf8(std::string_view text) const;
  std::string FromUtf8(std::string_view text) const;

 private:
  bool ShiftJis() const { return plan_ != nullptr ? plan_->WorksInCp932() : shift_jis_; }

  bool shift_jis_ = false;
  const EncodingPlan* plan_ = nullptr;
  std::unique_ptr<TextConverter> to_utf8_;
  std::unique_ptr<TextConverter> from_utf8_;
};

}  // namespace tsubasami::batch
