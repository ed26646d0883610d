// The two legacy code pages a spreadsheet saves CSV in, as TextCodecs of our own, the
// same on every system (GNU iconv's, Windows' and the browser's C library's conversions
// differ on bytes that do not convert):
//   CP932   Shift_JIS as Windows has it (Japanese Excel): ASCII, half-width katakana
//           A1-DF, and double-byte characters (batch/encoding/cp932_table.h); 80, A0
//           and FD-FF are no character. Writing prefers JIS X 0208 over NEC's row 13,
//           that over the IBM extensions (FA-FC), and those over NEC's copies of them
//           (ED-EE), and writes a few look-alikes as GNU iconv does (¥ as 5C, − as 817C).
//   CP1252  Windows' Western code page: ASCII, Latin-1 and the 27 characters of 80-9F
//           (81, 8D, 8F, 90 and 9D are no character).
//   MakeLegacyCodec("CP932")->Decode("\x83\xC6") -> {kOk, 2, U'θ'}
//   MakeLegacyCodec("CP932")->Decode("\x83")     -> {kIncomplete}
//   MakeLegacyCodec("CP1252")->Decode("\x80")    -> {kOk, 1, U'€'}
#pragma once

#include <memory>
#include <string_view>

#include "batch/encoding/text_codec.h"

namespace tsubasami::batch {

// nullptr for another name.
std::unique_ptr<TextCodec> MakeLegacyCodec(std::string_view name);

}  // namespace tsubasami::batch
