#include "calc/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace tsubasami {
namespace {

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
