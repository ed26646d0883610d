// A fixed-size output buffer in front of a ByteSink.
//
// Output is collected in one buffer of constant size and handed to the sink when the
// buffer fills, when Flush is called, and on destruction (where errors are swallowed;
// call Flush to see them). Spans larger than the buffer pass straight through, so
// memory stays bounded whatever is written.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "batch/io/byte_stream.h"

namespace tsubasami::batch {

class BufferedWriter {
 public:
  static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 16;

  explicit BufferedWriter(ByteSink& sink, std::size_t capacity = kDefaultCapacity);
  ~BufferedWriter();
  BufferedWriter(const BufferedWriter&) = delete;
  BufferedWriter& operator=(const BufferedWriter&) = delete;

  void Append(std::string_view bytes) {
    if (bytes.size() <= capacity_ - used_) {
      CopyIn(bytes);
    } else {
      AppendSlow(bytes);
    }
  }
  void Append(char byte) {
    if (used_ == capacity_) Flush();
    buffer_[used_++] = byte;
  }
  void Flush();

 private:
  void CopyIn(std::string_view bytes);
  void AppendSlow(std::string_view bytes);

  ByteSink& sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t used_ = 0;
};

}  // namespace tsubasami::batch
