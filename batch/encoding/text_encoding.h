// The byte order marks a batch input may start with, the source that decodes UTF-16 to
// the batch's UTF-8, and the sink that writes the output in the encoding the plan
// decides (batch/encoding/encoding_plan.h).
//
//   EF BB BF ...   UTF-8 with a mark: the mark is dropped on reading
//   FF FE ...      UTF-16LE (Excel's "Unicode text"), decoded to UTF-8
//   FE FF ...      UTF-16BE: likewise
//   anything else  bytes as they are (or UTF-16 without a mark, when the caller says so)
//
// A broken UTF-16 file spoils a line, not the file: a lone surrogate becomes U+FFFD, a
// byte too many or too few is found at the next line end (whose two bytes then stand
// across a unit) and the reading is back in step after it, and a broken unit at the very
// end is left out; each is noted with its line for the batch to report. A UTF-16 mark
// followed by bytes with no zero among them that are well-formed UTF-8 is read as UTF-8.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "batch/encoding/encoding_plan.h"
#include "batch/encoding/text_converter.h"
#include "batch/io/byte_stream.h"

namespace tsubasami::batch {

enum class ByteOrderMark { kNone, kUtf8, kUtf16Le, kUtf16Be };

// Something wrong with the input's encoding, at a line of the decoded text.
struct EncodingDamage {
  enum class Kind { kBrokenUnit, kOutOfStep, kBrokenAtEnd, kUtf8AfterUtf16Mark } kind;
  std::size_t line;
  friend bool operator==(const EncodingDamage&, const EncodingDamage&) = default;
};

// Reads the mark at the start of `source`, if any, and serves the text after it,
// converted to UTF-8 when it is UTF-16. Reads no more than it needs to tell the mark,
// so a writer that sends one short row and waits is answered.
class DecodingSource final : public ByteSource {
 public:
  // `unmarked` names UTF-16LE or UTF-16BE for a file without a mark that is UTF-16.
  explicit DecodingSource(ByteSource& source, std::optional<TextEncoding> unmarked = std::nullopt);
  ~DecodingSource() override;
  std::size_t Read(char* buffer, std::size_t capacity) override;
  bool WouldWait() override;
  ByteOrderMark Mark() const { return mark_; }
  // What the mark (or the caller) says the text is: UTF-8, UTF-16LE, UTF-16BE; empty
  // for bytes without a mark.
  std::optional<TextEncoding> Encoding() const { return encoding_; }
  // What was found wrong so far, in the order of its lines.
  std::deque<EncodingDamage>& Damage() { return damage_; }

 private:
  void ReadMark();
  bool HoldsUtf8();
  bool Decode();
  void DecodeUnits(bool final);
  void AppendUnit(char32_t unit);
  // Once a kind a line, and a bounded list: a long stretch of damage before a line end
  // (or before the batch takes the lines) holds no memory for each broken unit.
  void Note(EncodingDamage::Kind kind) {
    for (auto at = damage_.rbegin(); at != damage_.rend() && at->line == line_; ++at)
      if (at->kind == kind) return;
    if (damage_.size() < kMaxDamage) damage_.push_back({kind, line_});
  }
  static constexpr std::size_t kMaxDamage = 256;

  ByteSource& source_;
  ByteOrderMark mark_ = ByteOrderMark::kNone;
  std::optional<TextEncoding> encoding_;
  bool utf16_ = false;
  bool little_endian_ = true;
  std::string raw_;      // bytes read but not yet served or decoded
  std::string decoded_;  // decoded bytes not yet served
  std::size_t served_ = 0;
  bool at_end_ = false;
  std::size_t line_ = 1;  // of the decoded text: CR, LF and CRLF end one line each
  bool after_carriage_return_ = false;
  std::deque<EncodingDamage> damage_;
};

// Writes everything in the output encoding of the plan, its mark first where it has one.
// While the plan leaves the output open, what is written is held (up to `hold_bytes`;
// beyond that, or on Release, it goes out as it is, and no mark can come first).
class EncodingSink final : public ByteSink {
 public:
  EncodingSink(ByteSink& sink, EncodingPlan& plan, std::size_t hold_bytes);
  ~EncodingSink() override;
  void Write(std::string_view bytes) override;
  // Held output goes out now (before the batch waits for its input).
  void Release();
  // Decides an output still open, writes the mark if nothing was written, and whatever
  // incomplete character is left.
  void Finish();

 private:
  void Commit();
  void WriteConverted(std::string_view bytes);

  ByteSink& sink_;
  EncodingPlan& plan_;
  std::size_t hold_bytes_;
  bool committed_ = false;
  std::string held_;
  std::unique_ptr<TextConverter> converter_;
  std::string pending_;  // a slice being converted, then the start of a character cut by a write
  std::string converted_;
};

}  // namespace tsubasami::batch
