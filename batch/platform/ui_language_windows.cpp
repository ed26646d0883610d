#include "batch/platform/ui_language.h"

#include <windows.h>

namespace tsubasami::batch {

// The ISO 639 name of the user's display language ("ja"), as Windows gives it.
std::string SystemUiLanguage() {
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  char name[16] = {};
  const int length = GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, name, sizeof name);
  return length > 1 ? std::string(name, static_cast<std::size_t>(length - 1)) : std::string();
}

}  // namespace tsubasami::batch
