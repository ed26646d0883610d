#include "batch/encoding/text_encoding.h"

#include <algorithm>
#include <cstring>

#include "batch/encoding/utf8.h"

namespace tsubasami::batch {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
// UTF-16 is decoded a chunk at a time, so that the buffers stay small.
constexpr std::size_t kRawChunk = std::size_t{16} << 10;
constexpr std::size_t kEncodeSlice = std::size_t{4} << 10;
// How much of a file after a UTF-16 mark is looked at to see whether it is UTF-8.
constexpr std::size_t kMarkCheckBytes = 4096;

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

bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::string_view OutputMark(OutputEncoding encoding) {
  switch (encoding) {
    case OutputEncoding::kUtf8WithMark: return kUtf8Mark;
    case OutputEncoding::kUtf16Le: return kUtf16LeMark;
    case OutputEncoding::kUtf16Be: return kUtf16BeMark;
    case OutputEncoding::kUtf8:
    case OutputEncoding::kCp932: break;
  }
  return {};
}

}  // namespace

DecodingSource::DecodingSource(ByteSource& source, std::optional<TextEncoding> unmarked) : source_(source) {
  ReadMark();
  if (mark_ == ByteOrderMark::kUtf8) encoding_ = TextEncoding::kUtf8;
  if (mark_ == ByteOrderMark::kNone && (unmarked == TextEncoding::kUtf16Le || unmarked == TextEncoding::kUtf16Be))
    encoding_ = unmarked;
  if (mark_ == ByteOrderMark::kUtf16Le || mark_ == ByteOrderMark::kUtf16Be) {
    encoding_ = mark_ == ByteOrderMark::kUtf16Le ? TextEncoding::kUtf16Le : TextEncoding::kUtf16Be;
    if (HoldsUtf8()) {
      encoding_ = TextEncoding::kUtf8;
      Note(EncodingDamage::Kind::kUtf8AfterUtf16Mark);
    }
  }
  utf16_ = encoding_ == TextEncoding::kUtf16Le || encoding_ == TextEncoding::kUtf16Be;
  little_endian_ = encoding_ == TextEncoding::kUtf16Le;
  if (!utf16_) return;
  // Room for a chunk and a cut character, and for its UTF-8 (at most 3 bytes for 2).
  raw_.reserve(kRawChunk + 4);
  decoded_.reserve(kRawChunk / 2 * 3 + 8);
}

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
}

// Whether what follows a UTF-16 mark is UTF-8 instead: no zero byte in the first bytes
// that are there without waiting, and those bytes well formed.
bool DecodingSource::HoldsUtf8() {
  char chunk[512];
  while (!at_end_ && raw_.size() < kMarkCheckBytes && (raw_.empty() || !source_.WouldWait())) {
    const std::size_t count = source_.Read(chunk, std::min(sizeof chunk, kMarkCheckBytes - raw_.size()));
    if (count == 0) at_end_ = true;
    raw_.append(chunk, count);
  }
  return raw_.size() >= 2 && raw_.find('\0') == std::string::npos && IsUtf8(raw_, !at_end_);
}

bool DecodingSource::WouldWait() {
  return served_ == decoded_.size() && raw_.empty() && !at_end_ && source_.WouldWait();
}

std::size_t DecodingSource::Read(char* buffer, std::size_t capacity) {
  if (!utf16_) {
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

// Decodes the next chunk; false at the end of the input with nothing left.
bool DecodingSource::Decode() {
  if (!at_end_) {
    const std::size_t have = raw_.size();
    raw_.resize(have + kRawChunk);
    const std::size_t count = source_.Read(raw_.data() + have, kRawChunk);
    raw_.resize(have + count);
    at_end_ = count == 0;
  }
  if (raw_.empty()) return false;
  DecodeUnits(at_end_);
  return true;
}

// Decodes the whole units of raw_, leaving a cut one (and a unit whose next byte decides
// whether the reading is out of step) for the next chunk unless `final`.
void DecodingSource::DecodeUnits(bool final) {
  const auto byte = [this](std::size_t at) { return static_cast<unsigned char>(raw_[at]); };
  const auto unit = [&](std::size_t at) {
    return little_endian_ ? char32_t(byte(at) | byte(at + 1) << 8) : char32_t(byte(at) << 8 | byte(at + 1));
  };
  std::size_t at = 0;
  while (at + 2 <= raw_.size()) {
    if (at + 3 > raw_.size() && !final) break;
    // A line end's two bytes across a unit: a byte too many or too few before it.
    const std::size_t second = little_endian_ ? at + 1 : at + 2;
    const std::size_t zero = little_endian_ ? at + 2 : at + 1;
    if (at + 3 <= raw_.size() && (byte(second) == '\n' || byte(second) == '\r') && byte(zero) == 0) {
      Note(EncodingDamage::Kind::kOutOfStep);
      AppendUnit(byte(second));
      at += 3;
      continue;
    }
    const char32_t first = unit(at);
    if (!IsSurrogate(first)) {
      AppendUnit(first);
      at += 2;
      continue;
    }
    if (IsHighSurrogate(first) && at + 4 > raw_.size() && !final) break;
    if (IsHighSurrogate(first) && at + 4 <= raw_.size() && IsLowSurrogate(unit(at + 2))) {
      AppendUnit(0x10000 + ((first - 0xD800) << 10) + (unit(at + 2) - 0xDC00));
      at += 4;
      continue;
    }
    const bool at_the_end = final && at + 2 == raw_.size();
    Note(at_the_end ? EncodingDamage::Kind::kBrokenAtEnd : EncodingDamage::Kind::kBrokenUnit);
    if (!at_the_end) decoded_ += kReplacement;
    at += 2;
  }
  if (final && at < raw_.size()) {
    Note(EncodingDamage::Kind::kBrokenAtEnd);  // an odd last byte
    at = raw_.size();
  }
  raw_.erase(0, at);
}

void DecodingSource::AppendUnit(char32_t code_point) {
  if (code_point == U'\r' || (code_point == U'\n' && !after_carriage_return_)) ++line_;
  after_carriage_return_ = code_point == U'\r';
  decoded_ += EncodeUtf8(std::u32string_view(&code_point, 1));
}

EncodingSink::EncodingSink(ByteSink& sink, EncodingPlan& plan, std::size_t hold_bytes)
    : sink_(sink), plan_(plan), hold_bytes_(hold_bytes) {}

EncodingSink::~EncodingSink() = default;

void EncodingSink::Commit() {
  committed_ = true;
  const OutputEncoding output = *plan_.Output();
  if (!plan_.Released()) sink_.Write(OutputMark(output));
  const bool works_in_cp932 = plan_.WorksInCp932();
  if (output == OutputEncoding::kUtf16Le) {
    converter_ = std::make_unique<TextConverter>("UTF-16LE", "UTF-8", std::string("\xFD\xFF", 2), 1);
  } else if (output == OutputEncoding::kUtf16Be) {
    converter_ = std::make_unique<TextConverter>("UTF-16BE", "UTF-8", std::string("\xFF\xFD", 2), 1);
  } else if (output == OutputEncoding::kCp932 && !works_in_cp932) {
    converter_ = std::make_unique<TextConverter>("CP932", "UTF-8", "?", 1);
  }
  if (converter_) {
    pending_.reserve(kEncodeSlice + 4);
    converted_.reserve(2 * (kEncodeSlice + 4));  // two bytes for each byte, at most
  }
  std::string held;
  held.swap(held_);
  WriteConverted(held);
}

void EncodingSink::Write(std::string_view bytes) {
  if (!committed_ && plan_.Output()) Commit();
  if (committed_) return WriteConverted(bytes);
  held_.append(bytes);
  if (held_.size() > hold_bytes_) Release();
}

void EncodingSink::Release() {
  if (committed_ || held_.empty()) return;
  plan_.HeldOutputReleased();
  sink_.Write(held_);
  std::string().swap(held_);
}

void EncodingSink::WriteConverted(std::string_view bytes) {
  if (!converter_) {
    if (!bytes.empty()) sink_.Write(bytes);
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
  plan_.Finish();
  if (!committed_) Commit();
  if (!converter_ || pending_.empty()) return;
  std::string converted;
  converter_->Convert(pending_, converted, true);
  pending_.clear();
  sink_.Write(converted);
}

}  // namespace tsubasami::batch
