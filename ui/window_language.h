// The window speaks Japanese. What it shows from the faces' shared texts (present/)
// comes in as UTF-8 and goes out as QString here.
#pragma once

#include <QString>
#include <string_view>

#include "present/language.h"

namespace tsubasami {

inline constexpr present::Language kWindowLanguage = present::Language::kJapanese;

inline QString ShownText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace tsubasami
