/*
 * Keeps two decisions, the input's encoding and the output's, each of which is made once and then
 * holds. An output named in the options fills output_ from the start, and the tests on it make the
 * later steps leave it alone. Otherwise the first of InputDecided, BeforeOwnText and Finish to
 * reach DecideOutput settles it, so Finish has to come last.
 */
#include "batch/encoding/encoding_plan.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tsubasami::batch {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Only A to Z change, whatever the locale; other bytes stay as they are, so "UTF-8-BOM" becomes
  // "utf-8-bom".
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

}  // namespace

const char* CodecName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf16Le: return "UTF-16LE";
    case TextEncoding::kUtf16Be: return "UTF-16BE";
    case TextEncoding::kCp932: return "CP932";
    case TextEncoding::kCp1252: return "CP1252";
    case TextEncoding::kUtf8: break;
  }
  return "UTF-8";
}

std::optional<TextEncoding> InputEncodingNamed(std::string_view name) {
  const std::string lower = Lower(name);
  if (lower == "utf-8" || lower == "utf8") return TextEncoding::kUtf8;
  if (lower == "utf-16" || lower == "utf-16le") return TextEncoding::kUtf16Le;
  if (lower == "utf-16be") return TextEncoding::kUtf16Be;
  if (lower == "cp932" || lower == "shift_jis" || lower == "sjis") return TextEncoding::kCp932;
  if (lower == "cp1252" || lower == "windows-1252") return TextEncoding::kCp1252;
  return std::nullopt;
}

std::optional<OutputEncoding> OutputEncodingNamed(std::string_view name) {
  const std::string lower = Lower(name);
  if (lower == "utf-8" || lower == "utf8") return OutputEncoding::kUtf8;
  if (lower == "utf-8-bom") return OutputEncoding::kUtf8WithMark;
  if (lower == "utf-16" || lower == "utf-16le") return OutputEncoding::kUtf16Le;
  if (lower == "utf-16be") return OutputEncoding::kUtf16Be;
  if (lower == "cp932" || lower == "shift_jis" || lower == "sjis") return OutputEncoding::kCp932;
  return std::nullopt;
}

EncodingPlan::EncodingPlan(EncodingOptions options) : options_(options), output_(options.output) {}

void EncodingPlan::InputDecided(TextEncoding encoding, bool marked) {
  if (input_) return;
  input_ = encoding;
  // An output settled earlier stays: if a note already made it UTF-8 with a mark, an input then
  // found to be CP932 sets input_ alone, and WorksInCp932 stays false.
  if (output_) return;
  switch (encoding) {
    case TextEncoding::kUtf8: return DecideOutput(marked ? OutputEncoding::kUtf8WithMark : OutputEncoding::kUtf8);
    case TextEncoding::kUtf16Le: return DecideOutput(OutputEncoding::kUtf16Le);
    case TextEncoding::kUtf16Be: return DecideOutput(OutputEncoding::kUtf16Be);
    case TextEncoding::kCp932: return DecideOutput(OutputEncoding::kCp932);
    case TextEncoding::kCp1252: break;
  }
  DecideOutput(released_ ? OutputEncoding::kUtf8 : OutputEncoding::kUtf8WithMark);
}

void EncodingPlan::BeforeOwnText() {
  if (output_) return;
  if (look_ahead_) look_ahead_();
  // The look-ahead may have called InputDecided, which decides the output as well, so the test is
  // made again before falling back to UTF-8.
  if (output_) return;
  DecideOutput(released_ ? OutputEncoding::kUtf8 : OutputEncoding::kUtf8WithMark);
}

void EncodingPlan::Finish() {
  if (!output_) DecideOutput(OutputEncoding::kUtf8);
}

void EncodingPlan::DecideOutput(OutputEncoding encoding) { output_ = encoding; }

}  // namespace tsubasami::batch
