/*
 * Serves a view's bytes chunk by chunk until none are left.
 */
#include "batch/io/byte_stream.h"

#include <algorithm>
#include <cstring>

namespace tsubasami::batch {

std::size_t MemorySource::Read(char* buffer, std::size_t capacity) {
  const std::size_t count = std::min(capacity, rest_.size());
  // An empty view may hold a null pointer, which memcpy must not be given.
  if (count > 0) std::memcpy(buffer, rest_.data(), count);
  rest_.remove_prefix(count);
  return count;
}

}  // namespace tsubasami::batch
