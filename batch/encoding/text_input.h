// The batch's text from the decoded input (batch/encoding/text_encoding.h), in the one
// encoding the batch works in (batch/encoding/encoding_plan.h).
//
// For a file without a byte order mark the encoding is judged at its first byte beyond
// ASCII, from a look-ahead of up to `look_ahead_bytes` (fewer when reading more would
// wait), so a CP932 log whose header is ASCII is still CP932 when its first Japanese
// note comes rows later. From then on every character is converted to the working
// encoding, a broken one replaced as the codecs replace it (U+FFFD in UTF-8, "?" in
// CP932), so that the batch never passes bytes of another encoding through. Where the
// input's encoding is the working one, bytes are checked in place and pass as they are.
//   "No,L1\n1,100,\x83\x81\x83\x82\n" (CP932) -> the same bytes, CP932 decided at the 2nd line
//   "a\xFF,b" decided UTF-8                  -> "a\xEF\xBF\xBD,b"
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "batch/encoding/codec_converter.h"
#include "batch/encoding/encoding_plan.h"
#include "batch/io/byte_stream.h"

namespace tsubasami::batch {

class TextInput final : public ByteSource {
 public:
  // Decides at once when the plan knows the input's encoding already.
  TextInput(ByteSource& source, EncodingPlan& plan, std::size_t look_ahead_bytes);
  std::size_t Read(char* buffer, std::size_t capacity) override;
  bool WouldWait() override;

 private:
  void Decide(TextEncoding encoding);
  void LookAhead(std::size_t wanted);
  void JudgeFromAhead();
  std::size_t ReadRaw(char* buffer, std::size_t capacity);
  std::size_t ServeAscii(char* buffer, std::size_t count);
  std::size_t ServeDecided(char* buffer, std::size_t count, std::size_t capacity);
  std::size_t ServePending(char* buffer, std::size_t capacity);

  ByteSource& source_;
  EncodingPlan& plan_;
  std::size_t look_ahead_bytes_;
  bool decided_ = false;
  bool in_place_ = false;  // the input's encoding is the working one
  std::unique_ptr<TextCodec> input_codec_;
  std::unique_ptr<CodecConverter> converter_;
  std::string ahead_;  // read from the source; served up to ahead_served_
  std::size_t ahead_served_ = 0;
  std::string carry_;    // the start of a character cut off by the end of a read
  std::string pending_;  // converted, not yet served
  std::size_t pending_served_ = 0;
  bool at_end_ = false;
};

}  // namespace tsubasami::batch
