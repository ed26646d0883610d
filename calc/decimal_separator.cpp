#include "calc/decimal_separator.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#include <string>
#else
#include <langinfo.h>
#include <locale.h>
#endif

#include <cstring>

namespace tsubasami {
namespace {

#ifdef _WIN32
// The locale a POSIX variable names ("de_DE.UTF-8"), as Windows names it ("de-DE");
// empty when no variable is set.
std::wstring LocaleFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::wstring locale;
    for (const char* at = value; *at != '\0' && *at != '.' && *at != '@'; ++at) {
      locale += *at == '_' ? L'-' : static_cast<wchar_t>(static_cast<unsigned char>(*at));
    }
    return locale;
  }
  return {};
}

// The decimal separator of the locale that LC_ALL, LC_NUMERIC or LANG names, as on
// POSIX, else of the user's regional settings. "C", "POSIX" and unknown names give ".".
char ReadLocaleSeparator() {
  const std::wstring locale = LocaleFromEnvironment();
  wchar_t point[8] = {};
  int length = 0;
  if (locale.empty()) {
    length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, point, 8);
  } else if (locale != L"C" && locale != L"POSIX") {
    length = GetLocaleInfoEx(locale.c_str(), LOCALE_SDECIMAL, point, 8);
  }
  // One character and the terminating NUL, and a character of one byte.
  return length == 2 && point[0] < 0x80 ? static_cast<char>(point[0]) : '.';
}
#else
// The decimal point of the user's numeric locale as the environment names it now,
// without touching the process's global locale.
char ReadLocaleSeparator() {
  const locale_t user_locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (user_locale == static_cast<locale_t>(0)) return '.';
  const char* point = nl_langinfo_l(RADIXCHAR, user_locale);
  const char separator = (point != nullptr && std::strlen(point) == 1) ? point[0] : '.';
  freelocale(user_locale);
  return separator;
}
#endif

}  // namespace

void SetDecimalSeparator(char separator) {
  // A NUL ends every text, so it could never be typed as the separator.
  detail::g_decimal_separator.store(separator == '\0' ? '.' : separator, std::memory_order_relaxed);
}

char RefreshDecimalSeparator() {
  const char separator = ReadLocaleSeparator();
  SetDecimalSeparator(separator);
  return separator;
}

}  // namespace tsubasami
