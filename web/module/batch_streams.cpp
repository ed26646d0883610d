/*
 * Feeds the batch from a file held in memory and passes its result to the page, calling optional
 * JavaScript handlers at both ends. Without a progress handler that call does nothing; without an
 * output handler the bytes gather in kept_.
 */
#include "web/module/batch_streams.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

// clang-format off
EM_JS(void, tsubasami_tell_progress, (double read, double total), {
  if (Module['onBatchProgress']) Module['onBatchProgress'](read, total);
});

EM_JS(int, tsubasami_hand_output, (const char* bytes, int size), {
  if (!Module['onBatchOutput']) return 0;
  Module['onBatchOutput'](HEAPU8.subarray(bytes, bytes + size));
  return 1;
});
// clang-format on

namespace tsubasami::web {

std::size_t ProgressSource::Read(char* buffer, std::size_t capacity) {
  const std::size_t count = std::min(capacity, bytes_.size() - read_);
  if (count > 0) std::memcpy(buffer, bytes_.data() + read_, count);
  read_ += count;
  // A read of 0 bytes marks the end, and ended_ lets that be told once, so even an empty file
  // gives one call, (0, 0).
  if (read_ - reported_ >= kReportEvery || (count == 0 && !ended_)) {
    reported_ = read_;
    ended_ = count == 0;
    tsubasami_tell_progress(static_cast<double>(read_), static_cast<double>(bytes_.size()));
  }
  return count;
}

void PageSink::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!tsubasami_hand_output(bytes.data(), static_cast<int>(bytes.size()))) kept_.append(bytes);
}

}  // namespace tsubasami::web
