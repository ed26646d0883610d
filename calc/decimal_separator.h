// The application-wide decimal separator that ParseFloatText reads.
#pragma once

#include <atomic>

namespace tsubasami {

namespace detail {
inline std::atomic<char> g_decimal_separator{'.'};
}  // namespace detail

// The current separator; "." until something sets it. Read by every conversion.
inline char DecimalSeparator() { return detail::g_decimal_separator.load(std::memory_order_relaxed); }
// A NUL separator is taken as ".".
void SetDecimalSeparator(char separator);

// Reads the separator of the user's numeric locale (LC_ALL, LC_NUMERIC, LANG; on
// Windows, where none of them is set, the user's regional settings) afresh and
// installs it: its decimal point if that is exactly one byte, else ".".
// Returns the separator now in force.
char RefreshDecimalSeparator();

}  // namespace tsubasami
