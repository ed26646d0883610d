// The batch's byte streams on the page. The file's bytes are served in chunks, telling
// JavaScript how far the batch has read; the result goes to JavaScript as it is
// written, so a worker can show the progress and the module never holds the whole
// result. JavaScript listens by setting, on the module object:
//   onBatchProgress(read, total)   bytes of the file read so far, every 256 KiB and at the end
//   onBatchOutput(bytes)           a Uint8Array view of the next bytes of the result, valid
//                                  only during the call (copy it)
// Without onBatchOutput the result is kept in the sink (Text()), as a test reads it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "batch/io/byte_stream.h"

namespace tsubasami::web {

class ProgressSource final : public batch::ByteSource {
 public:
  explicit ProgressSource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(char* buffer, std::size_t capacity) override;

 private:
  static constexpr std::size_t kReportEvery = 256 * 1024;
  std::string_view bytes_;
  std::size_t read_ = 0;
  std::size_t reported_ = 0;
  bool ended_ = false;
};

class PageSink final : public batch::ByteSink {
 public:
  void Write(std::string_view bytes) override;
  // What was written while JavaScript did not take it.
  std::string& Text() { return kept_; }

 private:
  std::string kept_;
};

}  // namespace tsubasami::web
