// The application-wide decimal separator that ParseFloatText reads.
#pragma once

namespace tsubasami {

// The current separator; "." until something sets it.
char DecimalSeparator();
// A NUL separator is taken as ".".
void SetDecimalSeparator(char separator);

// Reads the separator of the user's numeric locale (LC_ALL, LC_NUMERIC, LANG) afresh
// and installs it: its decimal point if that is exactly one byte, else ".".
// Returns the separator now in force.
char RefreshDecimalSeparator();

}  // namespace tsubasami
