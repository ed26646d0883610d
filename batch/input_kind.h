// What a file handed to the batch is, told from its first bytes, so that a file that is
// not a flight log is named for what it is instead of being "answered":
//   ""                                  -> kEmpty
//   "PK\x03\x04..."                     -> kZip (a workbook, .xlsx or .ods, if it holds one)
//   D0 CF 11 E0 A1 B1 1A E1 ...         -> kOldOffice (.xls, or a workbook with a password)
//   "%PDF-", PNG, JPEG, GIF, WebP, HEIC, gzip, 7z, RAR, programs -> kPdf, kPicture, ...
//   "L\0" "1\0" ",\0" ...               -> kUtf16LeUnmarked (UTF-16 without a byte order mark)
//   64 bytes or more, a sixteenth of them control bytes other than tab and line ends -> kBinary
//   anything else                       -> kText
#pragma once

#include <string>
#include <string_view>

namespace tsubasami::batch {

enum class InputKind {
  kText,
  kUtf16LeUnmarked,
  kUtf16BeUnmarked,
  kZip,
  kEmpty,
  kOldOffice,
  kPdf,
  kPicture,
  kArchive,
  kProgram,
  kBinary
};

// How many first bytes the judgement wants (fewer when the input is shorter).
inline constexpr std::size_t kSniffBytes = 4096;

// `start` is the input's first bytes; `whole` says they are all of it.
InputKind SniffInput(std::string_view start, bool whole);

// Whether the batch reads a file of this kind (as text or as a workbook).
bool IsReadable(InputKind kind);

// For a kind the batch does not read, what it is: "an empty file", "a PNG picture", ...
// (in the user's language), told from the same first bytes.
std::string WhatItIs(InputKind kind, std::string_view start);

}  // namespace tsubasami::batch
