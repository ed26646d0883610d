#include "batch/encoding/text_encoding.h"

#include <algorithm>
#include <cstring>

namespace tsubasami::batch {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
// UTF-16 is converted a slice at a time, so that the conversion's own buffers stay small.
constexpr std::size_t kRawChunk = std::size_t{16} << 10;
constexpr std::size_t kEncodeSlice = std::size_t{4} << 10;

bool IsUtf16(ByteOrderMark mark) { return mark == ByteOrderMark::kUtf16Le || mark == ByteOrderMark::kUtf16Be; }

const char* Utf16Name(ByteOrderMark mark) { return mark == ByteOrderMark::kUtf16Le ? "UTF-16LE" : "UTF-16BE"; }

std::string_view MarkBytes(ByteOrderMark mark) {
  switch (mark) {
    case ByteOrderMark::kUtf8: return kUtf8Mark;
    case ByteOrderMark::kUtf16Le: return kUtf16LeMark;
    case ByteOrderMark::kUtf16Be: return kUtf16BeMark;
    case ByteOrderMark::kNone: break;
  }
  return {};
}

// Whether `start` may still grow into one of the marks.
bool MayBeMark(std::string_view start) {
  for (const std::string_view mark : {kUtf8Mark, kUtf16LeMark, kUtf16BeMark}) {
    if (mark.starts_with(start.substr(0, mark.size())) && start.size() < mark.size()) return true;
  }
  return false;
}

ByteOrderMark MarkAtStart(std::string_view start) {
  if (start.starts_with(kUtf8Mark)) return ByteOrderMark::kUtf8;
  if (start.starts_with(kUtf16LeMark)) return ByteOrderMark::kUtf16Le;
  if (start.starts_with(kUtf16BeMark)) return ByteOrderMark::kUtf16Be;
  return ByteOrderMark::kNone;
}

}  // namespace

DecodingSource::DecodingSource(ByteSource& source) : source_(source) { ReadMark(); }

DecodingSource::~DecodingSource() = default;

// Gathers bytes while they may still be the start of a mark, however they arrive.
void DecodingSource::ReadMark() {
  char chunk[8];
  while (MayBeMark(raw_)) {
    const std::size_t count = source_.Read(chunk, kUtf8Mark.size() - std::min(raw_.size(), std::size_t{2}));
    if (count == 0) {
      at_end_ = true;
      break;
    }
    raw_.append(chunk, count);
  }
  mark_ = MarkAtStart(raw_);
  raw_.erase(0, MarkBytes(mark_).size());
  if (!IsUtf16(mark_)) return;
  converter_ = std::make_unique<TextConverter>("UTF-8", Utf16Name(mark_), "\xEF\xBF\xBD", 2);
  // Room for a chunk and a cut character, and for its UTF-8 (at most 3 bytes for 2).
  raw_.reserve(kRawChunk + 4);
  decoded_.reserve(kRawChunk / 2 * 3 + 8);
}

std::size_t DecodingSource::Read(char* buffer, std::size_t capacity) {
  if (!converter_) {
    if (raw_.empty()) return at_end_ ? 0 : source_.Read(buffer, capacity);
    const std::size_t count = std::min(capacity, raw_.size());
    std::memcpy(buffer, raw_.data(), count);
    raw_.erase(0, count);
    return count;
  }
  while (served_ == decoded_.size()) {
    decoded_.clear();
    served_ = 0;
    if (!Decode()) return 0;
  }
  const std::size_t count = std::min(capacity, decoded_.size() - served_);
  std::memcpy(buffer, decoded_.data() + served_, count);
  served_ += count;
  return count;
}

// Converts the next chunk; false at the end of the input with nothing left.
bool DecodingSource::Decode() {
  if (!at_end_) {
    const std::size_t have = raw_.size();
    raw_.resize(have + kRawChunk);
    const std::size_t count = source_.Read(raw_.data() + have, kRawChunk);
    raw_.resize(have + count);
    at_end_ = count == 0;
  }
  if (raw_.empty()) return false;
  raw_.erase(0, converter_->Convert(raw_, decoded_, at_end_));
  return true;
}

EncodingSink::EncodingSink(ByteSink& sink, ByteOrderMark mark) : sink_(sink), mark_(mark) {
  if (!IsUtf16(mark_)) return;
  const char* replacement = mark_ == ByteOrderMark::kUtf16Le ? "\xFD\xFF" : "\xFF\xFD";
  converter_ = std::make_unique<TextConverter>(Utf16Name(mark_), "UTF-8", std::string(replacement, 2), 1);
  pending_.reserve(kEncodeSlice + 4);
  converted_.reserve(2 * (kEncodeSlice + 4));  // two bytes for each byte, at most
}

EncodingSink::~EncodingSink() = default;

void EncodingSink::WriteMarkOnce() {
  if (mark_written_) return;
  mark_written_ = true;
  if (mark_ != ByteOrderMark::kNone) sink_.Write(MarkBytes(mark_));
}

void EncodingSink::Write(std::string_view bytes) {
  WriteMarkOnce();
  if (!converter_) {
    sink_.Write(bytes);
    return;
  }
  while (!bytes.empty()) {
    const std::size_t taken = std::min(bytes.size(), kEncodeSlice);
    pending_.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    converted_.clear();
    pending_.erase(0, converter_->Convert(pending_, converted_, false));
    sink_.Write(converted_);
  }
}

void EncodingSink::Finish() {
  WriteMarkOnce();
  if (!converter_ || pending_.empty()) return;
  std::string converted;
  converter_->Convert(pending_, converted, true);
  pending_.clear();
  sink_.Write(converted);
}

}  // namespace tsubasami::batch
