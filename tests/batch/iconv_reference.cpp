/*
 * Converts text with iconv and replaces what cannot be converted, using two descriptors for the
 * same source encoding. The first writes the target; when it fails, the second tries the same
 * bytes as UTF-32 to tell a valid character from a broken one. Both are reset before use, so no
 * shift state passes from call to call.
 */
#include "iconv_reference.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace tsubasami::batch::test_support {
namespace {

constexpr std::size_t kChunkBytes = 4096;

iconv_t Descriptor(void* descriptor) { return static_cast<iconv_t>(descriptor); }

}  // namespace

IconvReference::IconvReference(const char* to, const char* from, std::string replacement, std::size_t unit_bytes)
    : descriptor_(iconv_open(to, from)),
      decoder_(iconv_open("UTF-32LE", from)),
      replacement_(std::move(replacement)),
      unit_bytes_(unit_bytes) {
  const void* none = reinterpret_cast<void*>(-1);
  if (descriptor_ == none || decoder_ == none) throw std::runtime_error(std::string("no iconv for ") + from);
}

IconvReference::~IconvReference() {
  iconv_close(Descriptor(descriptor_));
  iconv_close(Descriptor(decoder_));
}

// Tries prefixes of 1 to 4 bytes until one gives exactly one UTF-32 unit. For UTF-8 CE B8, length
// 1 reports EINVAL, an incomplete character, and length 2 succeeds.
std::size_t IconvReference::CharacterLength(std::string_view in) {
  for (std::size_t length = 1; length <= std::min<std::size_t>(4, in.size()); ++length) {
    iconv(Descriptor(decoder_), nullptr, nullptr, nullptr, nullptr);
    char* in_at = const_cast<char*>(in.data());
    std::size_t in_left = length;
    char utf32[8];
    char* out_at = utf32;
    std::size_t out_left = sizeof utf32;
    if (iconv(Descriptor(decoder_), &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1) &&
        out_at - utf32 == 4)
      return length;
    if (errno != EINVAL) return 0;
  }
  return 0;
}

std::size_t IconvReference::Convert(std::string_view in, std::string& out, bool final) {
  iconv(Descriptor(descriptor_), nullptr, nullptr, nullptr, nullptr);
  char* in_at = const_cast<char*>(in.data());  // iconv's interface; it does not write there
  std::size_t in_left = in.size();
  char chunk[kChunkBytes];
  while (in_left > 0) {
    char* out_at = chunk;
    std::size_t out_left = sizeof chunk;
    const std::size_t result = iconv(Descriptor(descriptor_), &in_at, &in_left, &out_at, &out_left);
    out.append(chunk, static_cast<std::size_t>(out_at - chunk));
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // The unfinished tail is not counted as used, so the caller can offer it again with more
    // bytes.
    if (errno == EINVAL && !final) break;
    // A broken unit, an incomplete one at the very end or a character the target has no
    // place for: replace it and go on.
    const bool incomplete = errno == EINVAL;
    out += replacement_;
    const std::size_t character = incomplete ? 0 : CharacterLength(std::string_view(in_at, in_left));
    // At least one byte must go, or the loop would never end. The minimum keeps in_left from
    // wrapping below zero.
    const std::size_t skip = incomplete ? in_left : character != 0 ? character : std::min(in_left, unit_bytes_);
    in_at += skip;
    in_left -= skip;
  }
  return in.size() - in_left;
}

}  // namespace tsubasami::batch::test_support
