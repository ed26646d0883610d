/*
 * Implements TextConverter on the system's iconv, with one descriptor held from construction to
 * destruction. Convert runs iconv over the input in a loop, collecting output through a fixed
 * buffer and stepping over what iconv rejects. Shift state stays in the descriptor between Convert
 * calls, so one converter serves one stream at a time.
 */
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "batch/encoding/text_converter.h"

namespace tsubasami::batch {
namespace {

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kChunkBytes = 4096;

}  // namespace

struct TextConverter::Engine {
  iconv_t descriptor;
  std::string replacement;
  std::size_t unit_bytes;
};

TextConverter::TextConverter(const char* to, const char* from, std::string replacement, std::size_t unit_bytes)
    : engine_(new Engine{iconv_open(to, from), std::move(replacement), unit_bytes}) {
  // Throwing here keeps the destructor from running, so iconv_close never gets the failed
  // descriptor.
  if (engine_->descriptor == kNoDescriptor) {
    throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
  }
}

TextConverter::~TextConverter() { iconv_close(engine_->descriptor); }

std::size_t TextConverter::Convert(std::string_view in, std::string& out, bool final) {
  auto& [descriptor, replacement, unit_bytes] = *engine_;
  char* in_at = const_cast<char*>(in.data());  // iconv's interface; it does not write there
  std::size_t in_left = in.size();
  char chunk[kChunkBytes];
  while (in_left > 0) {
    char* out_at = chunk;
    std::size_t out_left = sizeof chunk;
    const std::size_t result = iconv(descriptor, &in_at, &in_left, &out_at, &out_left);
    // Taken before the result is examined, since iconv may have converted a good part before it
    // stopped.
    out.append(chunk, static_cast<std::size_t>(out_at - chunk));
    // E2BIG only means the chunk is full: the next round goes on with an empty one.
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    if (errno == EINVAL && !final) break;
    // A broken unit, or an incomplete one at the very end: replace it and go on.
    out += replacement;
    // The minimum keeps the step inside the input when fewer than `unit_bytes` remain. A cut-off
    // end is dropped whole, under one replacement.
    const std::size_t skip = std::min(in_left, errno == EINVAL ? in_left : unit_bytes);
    in_at += skip;
    in_left -= skip;
  }
  return in.size() - in_left;
}

std::string TextConverter::ConvertAll(std::string_view in) {
  std::string out;
  Convert(in, out, true);
  // Puts the descriptor back in its initial state, so that the next text does not inherit this
  // one's.
  iconv(engine_->descriptor, nullptr, nullptr, nullptr, nullptr);
  return out;
}

}  // namespace tsubasami::batch
