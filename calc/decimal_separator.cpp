#include "calc/decimal_separator.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

#include <cstring>

namespace tsubasami {
namespace {

#ifdef _WIN32
// The decimal separator of the user's regional settings, in the ANSI code page.
char ReadLocaleSeparator() {
  char point[8] = {};
  const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, point, sizeof point);
  return length == 2 ? point[0] : '.';  // one character and the terminating NUL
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
