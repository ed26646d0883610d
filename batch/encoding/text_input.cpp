#include "batch/encoding/text_input.h"

#include <algorithm>
#include <cstring>

#include "batch/encoding/encoding_judge.h"
#include "batch/encoding/legacy_codecs.h"

namespace tsubasami::batch {
namespace {

constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";
constexpr std::size_t kChunkBytes = 4096;
// Room for a character cut off at the end of a read and for the next whole one.
constexpr std::size_t kSmallestInPlaceRead = 8;

std::unique_ptr<TextCodec> MakeCodec(TextEncoding encoding) {
  std::unique_ptr<TextCodec> codec = MakeUnicodeCodec(CodecName(encoding));
  return codec ? std::move(codec) : MakeLegacyCodec(CodecName(encoding));
}

// UTF-16 arrives decoded to UTF-8 from the layer below.
TextEncoding AsRead(TextEncoding encoding) {
  return encoding == TextEncoding::kUtf16Le || encoding == TextEncoding::kUtf16Be ? TextEncoding::kUtf8 : encoding;
}

// The well-formed start of `text` in `codec`: the bytes up to the first broken
// character, or up to a character cut off at the end.
std::size_t WellFormedPrefix(const TextCodec& codec, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    at += FirstBeyondAscii(text.substr(at));
    if (at == text.size()) break;
    const Decoded decoded = codec.Decode(text.substr(at));
    if (decoded.status != DecodeStatus::kOk) break;
    at += decoded.length;
  }
  return at;
}

}  // namespace

TextInput::TextInput(ByteSource& source, EncodingPlan& plan, std::size_t look_ahead_bytes)
    : source_(source), plan_(plan), look_ahead_bytes_(look_ahead_bytes) {
  // Room, once, for a chunk converted (three bytes for each, at most) and a cut character.
  pending_.reserve(3 * kChunkBytes + 16);
  carry_.reserve(16);
  if (plan_.Input()) Decide(*plan_.Input());
  plan_.LookAheadWith([this] {
    if (decided_) return;
    LookAhead(ahead_.size() - ahead_served_ + look_ahead_bytes_);
    JudgeFromAhead();
  });
}

void TextInput::Decide(TextEncoding encoding) {
  plan_.InputDecided(encoding, false);
  decided_ = true;
  const TextEncoding read = AsRead(encoding);
  const TextEncoding working = plan_.WorksInCp932() ? TextEncoding::kCp932 : TextEncoding::kUtf8;
  input_codec_ = MakeCodec(read);
  in_place_ = read == working;
  const std::string replacement = working == TextEncoding::kCp932 ? "?" : std::string(kUtf8Replacement);
  converter_ = std::make_unique<CodecConverter>(MakeCodec(working), MakeCodec(read), replacement, 1);
}

// Reads until `ahead_` holds `wanted` bytes, the input ends or reading would wait.
void TextInput::LookAhead(std::size_t wanted) {
  char chunk[kChunkBytes];
  while (!at_end_ && ahead_.size() - ahead_served_ < wanted &&
         !(ahead_served_ < ahead_.size() && source_.WouldWait())) {
    const std::size_t count =
        source_.Read(chunk, std::min(sizeof chunk, wanted - (ahead_.size() - ahead_served_)));
    if (count == 0) at_end_ = true;
    ahead_.append(chunk, count);
  }
}

// Judges from the first byte beyond ASCII in what was read ahead, if there is one.
void TextInput::JudgeFromAhead() {
  const std::string_view ahead = std::string_view(ahead_).substr(ahead_served_);
  const std::size_t first = FirstBeyondAscii(ahead);
  if (first == ahead.size()) return;
  Decide(plan_.Options().input.value_or(JudgeUnmarked(ahead.substr(first), at_end_, plan_.Options().legacy)));
}

bool TextInput::WouldWait() {
  return pending_served_ == pending_.size() && ahead_served_ == ahead_.size() && carry_.empty() && !at_end_ &&
         source_.WouldWait();
}

// The next raw bytes into `buffer`: what was read ahead first, after any cut character.
std::size_t TextInput::ReadRaw(char* buffer, std::size_t capacity) {
  std::size_t count = std::min(carry_.size(), capacity);
  std::memcpy(buffer, carry_.data(), count);
  carry_.erase(0, count);
  if (ahead_served_ < ahead_.size()) {
    const std::size_t taken = std::min(ahead_.size() - ahead_served_, capacity - count);
    std::memcpy(buffer + count, ahead_.data() + ahead_served_, taken);
    ahead_served_ += taken;
    if (ahead_served_ == ahead_.size()) ahead_.clear(), ahead_served_ = 0;
    return count + taken;
  }
  if (count < capacity && !at_end_) {
    const std::size_t read = source_.Read(buffer + count, capacity - count);
    if (read == 0) at_end_ = true;
    count += read;
  }
  return count;
}

std::size_t TextInput::Read(char* buffer, std::size_t capacity) {
  if (pending_served_ < pending_.size()) return ServePending(buffer, capacity);
  if (capacity < kSmallestInPlaceRead) {
    // Too small for a whole character: read into a chunk of our own and serve it in parts.
    char chunk[kChunkBytes];
    const std::size_t count = Read(chunk, sizeof chunk);
    std::string rest = pending_.substr(std::min(pending_served_, pending_.size()));
    pending_.assign(chunk, count);
    pending_ += rest;
    pending_served_ = 0;
    return ServePending(buffer, capacity);
  }
  for (;;) {
    const std::size_t count = ReadRaw(buffer, capacity);
    if (count == 0) return 0;
    const std::size_t served = decided_ ? ServeDecided(buffer, count, capacity) : ServeAscii(buffer, count);
    if (served > 0) return served;
    if (pending_served_ < pending_.size()) return ServePending(buffer, capacity);
  }
}

// Undecided: ASCII passes; at the first byte beyond it the rest waits, ahead, for the judgement.
std::size_t TextInput::ServeAscii(char* buffer, std::size_t count) {
  const std::string_view text(buffer, count);
  const std::size_t first = FirstBeyondAscii(text);
  if (first == count) return count;
  ahead_.erase(0, ahead_served_);  // what was served of it is gone: the rest waits after this
  ahead_served_ = 0;
  ahead_.insert(0, text.substr(first));
  if (first > 0) return first;
  LookAhead(look_ahead_bytes_);
  JudgeFromAhead();
  return 0;
}

// Decided: in place while the bytes are well formed, else converted into pending_. The
// carry is given room for a whole read the first time, so that a broken character late
// in a long input needs no more memory than one early on.
std::size_t TextInput::ServeDecided(char* buffer, std::size_t count, std::size_t capacity) {
  const std::string_view text(buffer, count);
  std::size_t used = 0;
  if (in_place_) {
    used = WellFormedPrefix(*input_codec_, text);
    if (used == count) return count;
    const Decoded next = input_codec_->Decode(text.substr(used));
    if ((next.status == DecodeStatus::kIncomplete && !at_end_) || used > 0) {
      carry_.reserve(carry_.size() + capacity);
      carry_.insert(0, text.substr(used));  // a cut character waits; a broken one is converted next
      return used;
    }
  }
  pending_.clear();
  pending_served_ = 0;
  const std::size_t converted = converter_->Convert(text, pending_, at_end_);
  carry_.insert(0, text.substr(converted));
  return 0;
}

std::size_t TextInput::ServePending(char* buffer, std::size_t capacity) {
  const std::size_t count = std::min(capacity, pending_.size() - pending_served_);
  std::memcpy(buffer, pending_.data() + pending_served_, count);
  pending_served_ += count;
  return count;
}

}  // namespace tsubasami::batch
