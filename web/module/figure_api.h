// The check's figures as text for the page, as C functions for JavaScript (cwrap): the
// same texts the window and the tool write. A returned text stays valid until the next
// call of the module.
#pragma once

extern "C" {

// One decimal of the exact value, ties to even: 6.25 -> "6.2". `value` must be finite.
const char* tsubasami_one_decimal(double value);

// Degrees with up to six significant digits and "°": 0.5 -> "0.5°".
const char* tsubasami_degrees_text(double degrees);

// The reading error the check assumes unless told otherwise, in degrees (0.5).
double tsubasami_default_reading_error();
}
