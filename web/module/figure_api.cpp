/*
 * Formats single figures through the shared presentation functions and keeps each text in the one
 * reply buffer, so a second call replaces the first text.
 */
#include "web/module/figure_api.h"

#include "calc/measurement_check.h"
#include "present/figure_text.h"
#include "web/module/reply_buffer.h"

const char* tsubasami_one_decimal(double value) {
  return tsubasami::web::KeepReply(tsubasami::present::OneDecimal(value));
}

const char* tsubasami_degrees_text(double degrees) {
  return tsubasami::web::KeepReply(tsubasami::present::DegreesText(degrees));
}

double tsubasami_default_reading_error() { return tsubasami::kDefaultReadingErrorDegrees; }
