/*
 * Walks the input one character at a time, decoding with one codec and encoding with the other,
 * and reports how far it got so that the caller can offer the unused tail again with more input.
 */
#include "batch/encoding/codec_converter.h"

#include <algorithm>
#include <utility>

namespace tsubasami::batch {

CodecConverter::CodecConverter(std::unique_ptr<TextCodec> to, std::unique_ptr<TextCodec> from,
                               std::string replacement, std::size_t unit_bytes)
    : to_(std::move(to)), from_(std::move(from)), replacement_(std::move(replacement)), unit_bytes_(unit_bytes) {}

std::size_t CodecConverter::Convert(std::string_view in, std::string& out, bool final) const {
  std::size_t at = 0;
  while (at < in.size()) {
    const std::string_view rest = in.substr(at);
    const Decoded decoded = from_->Decode(rest);
    if (decoded.status == DecodeStatus::kIncomplete) {
      if (!final) break;
      out += replacement_;
      at = in.size();
    } else if (decoded.status == DecodeStatus::kOk) {
      if (!to_->Encode(decoded.code_point, out)) out += replacement_;
      at += decoded.length;
    } else {
      out += replacement_;
      // unit_bytes_ must be at least 1, or the same broken character would be met again forever.
      at += std::min(rest.size(), unit_bytes_);
    }
  }
  return at;
}

}  // namespace tsubasami::batch
