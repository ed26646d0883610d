// The language of the session window and of what it writes (CSV headers stay English,
// the sheets follow it): Japanese when the user's locale is Japanese, English otherwise.
// Unlike the main window, which always speaks Japanese, the session window serves
// teachers and clubs wherever they are.
//   LANG=ja_JP.UTF-8 -> kJapanese      LANG=C.UTF-8, en_GB.UTF-8 -> kEnglish
#pragma once

#include <QLocale>

#include "present/language.h"

namespace tsubasami {

inline present::Language SessionLanguage() {
  return QLocale().language() == QLocale::Japanese ? present::Language::kJapanese : present::Language::kEnglish;
}

}  // namespace tsubasami
