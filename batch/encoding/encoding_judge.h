// Which encoding the bytes of a file without a byte order mark are in, judged from a
// sample that starts at its first byte beyond ASCII (a file of ASCII alone is every
// encoding at once, and is left undecided):
//   not well-formed UTF-8  -> the legacy code page: CP932 under a Japanese locale,
//                             CP1252 under the others
//   well-formed UTF-8      -> UTF-8; but with CP932 as the legacy code page, a sample
//                             whose every character beyond ASCII is two bytes between
//                             A1 and DF (what half-width katakana are in CP932, "ﾅｲﾖｳ")
//                             and no Greek letter (θ and φ of the column names) is CP932
//   JudgeUnmarked("\x83\xC6" "1", true, kCp932)    -> kCp932   (θ1 in Shift_JIS)
//   JudgeUnmarked("θ1,memo", true, kCp932)         -> kUtf8
//   JudgeUnmarked("\xC5\xB2\xD6\xB3", true, kCp932) -> kCp932  (ﾅｲﾖｳ, which is also UTF-8)
//   JudgeUnmarked("caf\xE9", true, kCp1252)        -> kCp1252
#pragma once

#include <string_view>

#include "batch/encoding/encoding_plan.h"

namespace tsubasami::batch {

// `sample_is_whole` says the sample runs to the end of the input; otherwise a character
// cut off at its end does not count against UTF-8.
TextEncoding JudgeUnmarked(std::string_view sample, bool sample_is_whole, TextEncoding legacy);

// The index of the first byte beyond ASCII in `text`, or text.size().
std::size_t FirstBeyondAscii(std::string_view text);

}  // namespace tsubasami::batch
