// A byte source that hands out at most a few bytes per read, as a slow pipe may, so
// that every parsing step meets a chunk boundary somewhere.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "batch/io/byte_stream.h"

namespace tsubasami::batch::test_support {

class TrickleSource final : public ByteSource {
 public:
  TrickleSource(std::string_view bytes, std::size_t bytes_per_read)
      : rest_(bytes), bytes_per_read_(bytes_per_read) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t count = std::min({capacity, bytes_per_read_, rest_.size()});
    if (count > 0) std::memcpy(buffer, rest_.data(), count);
    rest_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view rest_;
  std::size_t bytes_per_read_;
};

}  // namespace tsubasami::batch::test_support
