#include "batch/io/buffered_writer.h"

#include <cstring>

namespace tsubasami::batch {

BufferedWriter::BufferedWriter(ByteSink& sink, std::size_t capacity)
    : sink_(sink), buffer_(new char[capacity]), capacity_(capacity) {}

BufferedWriter::~BufferedWriter() {
  try {
    Flush();
  } catch (const IoError&) {
    // Nobody is left to tell; callers that care flush explicitly first.
  }
}

void BufferedWriter::CopyIn(std::string_view bytes) {
  if (bytes.empty()) return;
  std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void BufferedWriter::AppendSlow(std::string_view bytes) {
  Flush();
  if (bytes.size() >= capacity_) {
    sink_.Write(bytes);
  } else {
    CopyIn(bytes);
  }
}

void BufferedWriter::Flush() {
  if (used_ == 0) return;
  const std::size_t count = used_;
  used_ = 0;  // a failed write drops the buffer rather than retrying it forever
  sink_.Write(std::string_view(buffer_.get(), count));
}

}  // namespace tsubasami::batch
