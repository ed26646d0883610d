// Reading the start of an input twice: once to learn its dialect, once for real.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "batch/io/byte_stream.h"

namespace tsubasami::batch {

// Passes bytes through and keeps a copy of them, up to `limit` bytes; there it reports
// the end of the input, leaving the rest of the source unread.
class RecordingSource final : public ByteSource {
 public:
  RecordingSource(ByteSource& source, std::size_t limit) : source_(source), limit_(limit) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (Full()) return 0;
    const std::size_t count = source_.Read(buffer, std::min(capacity, limit_ - recorded_.size()));
    recorded_.append(buffer, count);
    return count;
  }
  bool WouldWait() override { return !Full() && source_.WouldWait(); }
  std::size_t Size() const { return recorded_.size(); }
  // Whether the limit ended the recording.
  bool Full() const { return recorded_.size() >= limit_; }
  std::string Take() { return std::move(recorded_); }

 private:
  ByteSource& source_;
  std::size_t limit_;
  std::string recorded_;
};

// Serves `first`, then the rest of `source`.
class ReplaySource final : public ByteSource {
 public:
  ReplaySource(std::string first, ByteSource& source) : first_(std::move(first)), source_(source) {}
  bool WouldWait() override { return served_ == first_.size() && source_.WouldWait(); }
  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (served_ == first_.size()) return source_.Read(buffer, capacity);
    const std::size_t count = std::min(capacity, first_.size() - served_);
    std::memcpy(buffer, first_.data() + served_, count);
    served_ += count;
    if (served_ == first_.size()) std::string().swap(first_), served_ = 0;
    return count;
  }

 private:
  std::string first_;
  ByteSource& source_;
  std::size_t served_ = 0;
};

}  // namespace tsubasami::batch
