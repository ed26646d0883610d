// Which encoding a batch reads its input in and writes its output in, decided once and
// kept, so that one output file never mixes encodings.
//
// The input's encoding comes from its byte order mark, from --input-encoding, or from
// its first bytes beyond ASCII (batch/encoding/encoding_judge.h); a file of ASCII alone
// leaves it open. The output's comes from --output-encoding, else it keeps the input's:
//   UTF-8 with a mark -> UTF-8 with a mark        UTF-8 -> UTF-8
//   UTF-16 (either)   -> the same, with a mark    CP932 -> CP932
//   CP1252            -> UTF-8 with a mark (CP1252 has no θ, φ or Japanese for the notes)
// While the input gives no evidence, the output is held back (up to a bound); when the
// batch comes to write a character beyond ASCII of its own (a note) first, it looks
// further ahead in the input, and if that still gives no evidence writes UTF-8 with a
// mark, which spreadsheets open without asking. Once held output had to go out, no mark
// can come first: UTF-8 without one.
//
// The batch works in UTF-8, except when it passes a CP932 file through to CP932 output;
// then it works in CP932 (the bytes as they stand, the notes converted).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace tsubasami::batch {

enum class TextEncoding { kUtf8, kUtf16Le, kUtf16Be, kCp932, kCp1252 };
enum class OutputEncoding { kUtf8, kUtf8WithMark, kCp932, kUtf16Le, kUtf16Be };

// The name the codecs know it by: "UTF-8", "UTF-16LE", "UTF-16BE", "CP932", "CP1252".
const char* CodecName(TextEncoding encoding);

// --input-encoding's and --output-encoding's names: "utf-8", "utf-16", "utf-16le",
// "utf-16be", "cp932" (also "shift_jis", "sjis"), "cp1252" (also "windows-1252");
// for the output "utf-8-bom" too, and "utf-16" is little-endian with a mark. Case does
// not matter; empty for another name.
std::optional<TextEncoding> InputEncodingNamed(std::string_view name);
std::optional<OutputEncoding> OutputEncodingNamed(std::string_view name);

struct EncodingOptions {
  std::optional<TextEncoding> input = std::nullopt;     // --input-encoding
  std::optional<OutputEncoding> output = std::nullopt;  // --output-encoding
  TextEncoding legacy = TextEncoding::kCp932;           // the legacy code page of the user's locale
};

class EncodingPlan {
 public:
  explicit EncodingPlan(EncodingOptions options);

  const EncodingOptions& Options() const { return options_; }
  // The input's encoding once known; `marked` when a byte order mark said it.
  void InputDecided(TextEncoding encoding, bool marked);
  std::optional<TextEncoding> Input() const { return input_; }
  // Whether the bytes the batch reads and writes are CP932 rather than UTF-8.
  bool WorksInCp932() const { return input_ == TextEncoding::kCp932 && output_ == OutputEncoding::kCp932; }

  std::optional<OutputEncoding> Output() const { return output_; }
  // Before the batch writes a character beyond ASCII of its own.
  void BeforeOwnText();
  // Held output went out before the output's encoding was decided.
  void HeldOutputReleased() { released_ = true; }
  bool Released() const { return released_; }
  // At the end: an output still open is ASCII alone, written as it is.
  void Finish();

  // Looks further ahead in the input for evidence, deciding the input if it finds any;
  // set by the input's reader.
  void LookAheadWith(std::function<void()> look_ahead) { look_ahead_ = std::move(look_ahead); }

 private:
  void DecideOutput(OutputEncoding encoding);

  EncodingOptions options_;
  std::optional<TextEncoding> input_;
  std::optional<OutputEncoding> output_;
  bool released_ = false;
  std::function<void()> look_ahead_;
};

}  // namespace tsubasami::batch
