// TextConverter on our own codecs, the same on every system: Unicode and the two
// legacy code pages (batch/encoding/legacy_codecs.h).
#include <stdexcept>

#include "batch/encoding/codec_converter.h"
#include "batch/encoding/legacy_codecs.h"
#include "batch/encoding/text_converter.h"

namespace tsubasami::batch {
namespace {

std::unique_ptr<TextCodec> MakeCodec(const char* name) {
  std::unique_ptr<TextCodec> codec = MakeUnicodeCodec(name);
  // The move is needed because a unique_ptr cannot be copied out of the conditional. The result
  // may still be null, which the constructor checks.
  return codec ? std::move(codec) : MakeLegacyCodec(name);
}

}  // namespace

struct TextConverter::Engine {
  CodecConverter converter;
};

TextConverter::TextConverter(const char* to, const char* from, std::string replacement, std::size_t unit_bytes) {
  std::unique_ptr<TextCodec> to_codec = MakeCodec(to);
  std::unique_ptr<TextCodec> from_codec = MakeCodec(from);
  // Tested before the engine is built, so that CodecConverter never receives a null codec.
  if (!to_codec || !from_codec) throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
  engine_.reset(
      new Engine{CodecConverter(std::move(to_codec), std::move(from_codec), std::move(replacement), unit_bytes)});
}

// Defined here, where Engine is complete, because unique_ptr needs the full type to delete it.
TextConverter::~TextConverter() = default;

std::size_t TextConverter::Convert(std::string_view in, std::string& out, bool final) {
  return engine_->converter.Convert(in, out, final);
}

std::string TextConverter::ConvertAll(std::string_view in) {
  std::string out;
  // With `final` set, a character cut off at the end is used up too, so the returned count tells
  // nothing new and is dropped.
  Convert(in, out, true);
  return out;
}

}  // namespace tsubasami::batch
