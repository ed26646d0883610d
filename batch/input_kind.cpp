/*
 * Judges an input by its first bytes in a fixed order of tests, where the first match wins: no
 * bytes at all, a known signature, a program's start with a zero byte after it, the zero pattern
 * of UTF-16, and last the share of control bytes. Input that matches none of them is text.
 * WhatItIs looks the signature up again to name the format, so it needs the same bytes that
 * SniffInput judged.
 */
#include "batch/input_kind.h"

#include <algorithm>

#include "batch/messages/messages.h"

namespace tsubasami::batch {
namespace {

using namespace std::string_view_literals;

constexpr std::size_t kBinarySample = 64;

// The patterns are written with the sv suffix so that their length counts zero bytes. As a plain C
// string, "\0asm" would become an empty pattern, which matches any input.
struct Magic {
  std::string_view bytes;
  std::size_t offset;
  InputKind kind;
  const char* what;  // marked for translation where it is used
};

// clang-format off
const Magic kMagics[] = {
    {"PK\x03\x04"sv,                          0, InputKind::kZip,       nullptr},
    {"PK\x05\x06"sv,                          0, InputKind::kZip,       nullptr},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv,    0, InputKind::kOldOffice, nullptr},
    {"%PDF-"sv,                               0, InputKind::kPdf,       nullptr},
    {"\x89PNG\r\n\x1A\n"sv,                   0, InputKind::kPicture,   "PNG"},
    {"\xFF\xD8\xFF"sv,                        0, InputKind::kPicture,   "JPEG"},
    {"GIF87a"sv,                              0, InputKind::kPicture,   "GIF"},
    {"GIF89a"sv,                              0, InputKind::kPicture,   "GIF"},
    {"WEBP"sv,                                8, InputKind::kPicture,   "WebP"},
    {"ftypheic"sv,                            4, InputKind::kPicture,   "HEIC"},
    {"\x1F\x8B"sv,                            0, InputKind::kArchive,   "gzip"},
    {"7z\xBC\xAF\x27\x1C"sv,                  0, InputKind::kArchive,   "7z"},
    {"Rar!\x1A\x07"sv,                        0, InputKind::kArchive,   "RAR"},
    {"\x7F" "ELF"sv,                          0, InputKind::kProgram,   nullptr},
    {"\0asm"sv,                               0, InputKind::kProgram,   nullptr},
};
// clang-format on

const Magic* MagicAtStart(std::string_view start) {
  for (const Magic& magic : kMagics) {
    // The size test comes first because substr throws when the offset lies beyond the end. A start
    // that ends inside the pattern just fails to match.
    if (start.size() >= magic.offset && start.substr(magic.offset).starts_with(magic.bytes)) return &magic;
  }
  return nullptr;
}

bool IsControlByte(unsigned char byte) {
  // The byte must be unsigned: as a negative char, the bytes of Japanese text from 0x80 up would
  // count as controls.
  return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' && byte != '\x1B';
}

// UTF-16 of mostly ASCII text: a zero byte in every other place, and almost none between.
InputKind Utf16Order(std::string_view start) {
  const std::size_t pairs = start.size() / 2;
  if (pairs < 2) return InputKind::kText;
  std::size_t even_zeros = 0;
  std::size_t odd_zeros = 0;
  for (std::size_t at = 0; at + 1 < start.size(); at += 2) {
    even_zeros += start[at] == '\0' ? 1U : 0U;
    odd_zeros += start[at + 1] == '\0' ? 1U : 0U;
  }
  // At least two thirds of the pairs need a zero on one side and at most a tenth on the other. Of
  // 10 pairs that is 7 or more (21 >= 20) against 1 or none.
  if (odd_zeros * 3 >= pairs * 2 && even_zeros * 10 <= pairs) return InputKind::kUtf16LeUnmarked;
  if (even_zeros * 3 >= pairs * 2 && odd_zeros * 10 <= pairs) return InputKind::kUtf16BeUnmarked;
  return InputKind::kText;
}

}  // namespace

InputKind SniffInput(std::string_view start, bool whole) {
  if (start.empty() && whole) return InputKind::kEmpty;
  if (const Magic* magic = MagicAtStart(start)) return magic->kind;
  // A text may begin with the letters "MZ" too, so a zero byte is required as well.
  if (start.size() >= 4 && (start.starts_with("MZ") || start.starts_with("\xCF\xFA\xED\xFE"sv)) &&
      start.find('\0') != std::string_view::npos)
    return InputKind::kProgram;
  // This has to run before the control bytes are counted: zeros are control bytes, and UTF-16 of
  // ASCII text is half zeros, so it would be called binary.
  if (const InputKind utf16 = Utf16Order(start.substr(0, kSniffBytes & ~std::size_t{1}));
      utf16 != InputKind::kText)
    return utf16;
  if (start.size() < kBinarySample) return InputKind::kText;
  const auto controls = static_cast<std::size_t>(std::count_if(
      start.begin(), start.end(), [](char c) { return IsControlByte(static_cast<unsigned char>(c)); }));
  // In 64 bytes, 4 control bytes make it binary (4 * 16 = 64) and 3 do not.
  return controls * 16 >= start.size() ? InputKind::kBinary : InputKind::kText;
}

bool IsReadable(InputKind kind) {
  // kEmpty is not readable here; InputPipeline lets an empty file through by its own option.
  return kind == InputKind::kText || kind == InputKind::kUtf16LeUnmarked || kind == InputKind::kUtf16BeUnmarked ||
         kind == InputKind::kZip;
}

std::string WhatItIs(InputKind kind, std::string_view start) {
  const Magic* magic = MagicAtStart(start);
  const std::string_view format = magic != nullptr && magic->what != nullptr ? magic->what : "";
  switch (kind) {
    case InputKind::kEmpty: return Tr("an empty file");
    case InputKind::kOldOffice:
      return Tr("an Excel 97-2003 workbook (.xls), another old Office file or a workbook with a password");
    case InputKind::kPdf: return Tr("a PDF document");
    case InputKind::kPicture: return Format(Tr("a picture ({1})"), {format});
    case InputKind::kArchive: return Format(Tr("a compressed archive ({1})"), {format});
    case InputKind::kProgram: return Tr("a program");
    case InputKind::kZip: return Tr("a zip archive that holds no workbook");
    // These kinds share the answer below. Listing them instead of using a default lets the
    // compiler warn when a new kind is not handled.
    case InputKind::kBinary:
    case InputKind::kText:
    case InputKind::kUtf16LeUnmarked:
    case InputKind::kUtf16BeUnmarked: break;
  }
  return Tr("a binary file");
}

}  // namespace tsubasami::batch
