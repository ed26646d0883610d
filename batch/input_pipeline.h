// The layers a batch reads its records through, chosen by what the file is
// (batch/input_kind.h): for text, the byte order mark and UTF-16 (DecodingSource), the
// encoding's judgement and conversion (TextInput) and the dialect (DialectReader); for a
// workbook, its sheet (batch/workbook/workbook_records.h); for anything else, nothing
// but what the file is.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "batch/batch.h"
#include "batch/dialect.h"
#include "batch/encoding/encoding_plan.h"
#include "batch/encoding/file_text.h"
#include "batch/encoding/text_encoding.h"
#include "batch/encoding/text_input.h"
#include "batch/input_kind.h"
#include "batch/io/byte_stream.h"
#include "batch/io/replay_source.h"

namespace tsubasami::batch {

class InputPipeline {
 public:
  // Reads the file's first bytes, and as much more as its kind needs to tell the table.
  InputPipeline(ByteSource& source, const BatchInput& input, EncodingPlan& plan);
  ~InputPipeline();

  // Why the file is not read ("a PNG picture, not a flight log; …", "the workbook has
  // no sheet …"), or empty.
  const std::string& Refusal() const { return refusal_; }
  // The records, when the file is read.
  RecordSource& Records() { return *records_; }
  // The file's text in the encoding the batch works in, and back.
  const FileText& Text() const { return text_; }
  // Encoding damage found so far, for text files; nullptr for a workbook.
  std::deque<EncodingDamage>* Damage() { return decoded_ ? &decoded_->Damage() : nullptr; }

 private:
  void OpenText(InputKind kind, const BatchInput& input, EncodingPlan& plan);
  void OpenWorkbook(const BatchInput& input, EncodingPlan& plan);

  FileText text_;
  std::string refusal_;
  std::unique_ptr<ReplaySource> replay_;
  std::unique_ptr<DecodingSource> decoded_;
  std::unique_ptr<TextInput> text_input_;
  std::unique_ptr<RecordSource> records_;
};

}  // namespace tsubasami::batch
