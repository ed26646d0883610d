// The legacy code page of the user's locale, in which a file that is not UTF-8 is read
// (batch/encoding/encoding_plan.h): CP932 where the locale is Japanese, CP1252 elsewhere.
// POSIX (and the page) take the locale from LC_ALL, LC_CTYPE or LANG, the first that is
// set; Windows too, and without them from its ANSI code page.
//   LANG=ja_JP.UTF-8 -> kCp932        LC_ALL=de_DE.UTF-8 -> kCp1252        nothing -> kCp1252
#pragma once

#include "batch/encoding/encoding_plan.h"

namespace tsubasami::batch {

TextEncoding UserLegacyCodePage();

}  // namespace tsubasami::batch
