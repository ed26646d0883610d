// The language the tool writes what the window and the page also show (the check, the
// window's messages): Japanese when the user's languages (batch/messages/message_language.h)
// name Japanese before English, else English.
//   LANG=ja_JP.UTF-8                -> kJapanese
//   LANG=de_DE.UTF-8, LANGUAGE=fr:ja -> kJapanese
//   LC_ALL=C                        -> kEnglish
#pragma once

#include "present/language.h"

namespace tsubasami::cli {

present::Language ToolLanguage();

}  // namespace tsubasami::cli
