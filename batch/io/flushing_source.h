// Answers a writer that waits for them: before a read that would wait for more input,
// everything collected so far is written out.
#pragma once

#include <functional>
#include <utility>

#include "batch/io/byte_stream.h"

namespace tsubasami::batch {

class FlushingSource final : public ByteSource {
 public:
  explicit FlushingSource(ByteSource& source) : source_(source) {}
  // `flush` runs before each read that would wait.
  void BeforeWaiting(std::function<void()> flush) { flush_ = std::move(flush); }
  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (flush_ && source_.WouldWait()) flush_();
    return source_.Read(buffer, capacity);
  }
  bool WouldWait() override { return source_.WouldWait(); }

 private:
  ByteSource& source_;
  std::function<void()> flush_;
};

}  // namespace tsubasami::batch
