// The encodings a batch input may come in, told by its byte order mark, and the
// source and sink that carry the batch's UTF-8 (or single-byte) text to and from them.
//
//   EF BB BF ...   UTF-8 with a mark: the mark is dropped on reading, written back first
//   FF FE ...      UTF-16LE (Excel's "Unicode text"): read as UTF-8, written back as UTF-16LE
//   FE FF ...      UTF-16BE: likewise
//   anything else  bytes as they are (UTF-8, or CP932 / Shift-JIS passed through)
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "batch/encoding/text_converter.h"
#include "batch/io/byte_stream.h"

namespace tsubasami::batch {

enum class ByteOrderMark { kNone, kUtf8, kUtf16Le, kUtf16Be };

// Reads the mark at the start of `source`, if any, and serves the text after it,
// converted to UTF-8 when it is UTF-16. Reads no more than it needs to tell the mark,
// so a writer that sends one short row and waits is answered.
class DecodingSource final : public ByteSource {
 public:
  explicit DecodingSource(ByteSource& source);
  ~DecodingSource() override;
  std::size_t Read(char* buffer, std::size_t capacity) override;
  ByteOrderMark Mark() const { return mark_; }

 private:
  void ReadMark();
  bool Decode();

  ByteSource& source_;
  ByteOrderMark mark_ = ByteOrderMark::kNone;
  std::unique_ptr<TextConverter> converter_;
  std::string raw_;      // bytes read but not yet served or converted
  std::string decoded_;  // converted bytes not yet served
  std::size_t served_ = 0;
  bool at_end_ = false;
};

// Writes the mark first (on the first write, or at Finish), then everything written,
// converted from UTF-8 when the mark is a UTF-16 one.
class EncodingSink final : public ByteSink {
 public:
  EncodingSink(ByteSink& sink, ByteOrderMark mark);
  ~EncodingSink() override;
  void Write(std::string_view bytes) override;
  // Writes the mark if nothing was written, and whatever incomplete character is left.
  void Finish();

 private:
  void WriteMarkOnce();

  ByteSink& sink_;
  ByteOrderMark mark_;
  std::unique_ptr<TextConverter> converter_;
  std::string pending_;  // a slice being converted, then the start of a character cut by a write
  std::string converted_;
  bool mark_written_ = false;
};

}  // namespace tsubasami::batch
