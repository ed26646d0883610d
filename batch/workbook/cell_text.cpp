/*
 * Turns the raw values of workbook cells into the text the batch reads. ShapeOfFormat sorts a
 * number format code into number, date, time or both, and SerialDateText prints a serial in such a
 * shape: ReadSerial splits it into days and seconds, and CivilFromDays makes a date of the days. A
 * value that is no usable serial falls back to NumberText, which changes nothing but the decimal
 * point. The two Iso functions rewrite text that already spells out a date or a duration.
 */
#include "batch/workbook/cell_text.h"

#include <cstdint>
#include <cstdio>

namespace tsubasami::batch {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::size_t kFractionDigits = 12;    // 10^12 × 86400 fits in 63 bits
constexpr std::int64_t kLastSerial = 2958465;  // 9999-12-31

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Days since 1970-01-01 to year, month, day (the proleptic Gregorian calendar).
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  // Counts from 0000-03-01 instead, so that a leap day falls at the end of its year. For serial
  // 46124 `days` comes in as 20555 and becomes 740023: era 5, day 9538 of the era, year 26 of it,
  // day 42 of that year, month index 1, hence 2026-04-12.
  days += 719468;
  const std::int64_t era = days / 146097;
  const std::int64_t of_era = days - era * 146097;
  const std::int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  const std::int64_t of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t month_index = (5 * of_year + 2) / 153;
  day = static_cast<int>(of_year - (153 * month_index + 2) / 5 + 1);
  month = static_cast<int>(month_index < 10 ? month_index + 3 : month_index - 9);
  year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
}

std::string Formatted(const char* format, int a, int b, int c) {
  char text[16];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// "46123.4375" -> 46123 days and 37800 seconds; false for anything but digits, a point and digits.
bool ReadSerial(std::string_view value, std::int64_t& days, std::int64_t& seconds) {
  const std::size_t point = value.find('.');
  const std::string_view whole = value.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : value.substr(point + 1);
  // Seven digits are enough for kLastSerial and keep `days` far from overflow. A sign or an
  // exponent fails the digit test, so "4.6E4" is left as a number.
  if (whole.empty() || whole.size() > 7) return false;
  days = 0;
  for (const char c : whole) {
    if (!IsDigit(c)) return false;
    days = days * 10 + (c - '0');
  }
  std::int64_t scaled = 0;
  std::int64_t scale = 1;
  for (std::size_t at = 0; at < fraction.size(); ++at) {
    if (!IsDigit(fraction[at])) return false;
    // Digits past the twelfth are still checked but add nothing, which keeps the product below
    // within 63 bits.
    if (at >= kFractionDigits) continue;
    scaled = scaled * 10 + (fraction[at] - '0');
    scale *= 10;
  }
  // Adding half the divisor rounds: .4375 gives scaled 4375 and scale 10000, so 756010000 / 20000
  // = 37800.
  seconds = (scaled * kSecondsPerDay * 2 + scale) / (2 * scale);  // to the nearest second
  // Rounding can reach a full day: .999999 becomes 86400 seconds, which must carry over or the
  // time would read 24:00:00. The range test comes after the carry for the same reason.
  if (seconds == kSecondsPerDay) ++days, seconds = 0;
  return days <= kLastSerial;
}

}  // namespace

std::string NumberText(std::string_view value, char decimal_separator) {
  std::string text(value);
  if (decimal_separator != '.') {
    for (char& c : text) {
      if (c == '.') c = decimal_separator;
    }
  }
  return text;
}

std::string SerialDateText(std::string_view value, NumberShape shape, char decimal_separator) {
  std::int64_t days = 0;
  std::int64_t seconds = 0;
  // A serial below 1 has no date but is a plain time of day, so just kTime accepts it. kTime also
  // drops whole days: 1.5 gives "12:00:00".
  if (shape == NumberShape::kNumber || !ReadSerial(value, days, seconds) ||
      (days < 1 && shape != NumberShape::kTime))
    return NumberText(value, decimal_separator);
  const auto hours = static_cast<int>(seconds / 3600);
  const std::string time =
      Formatted("%02d:%02d:%02d", hours, static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  if (shape == NumberShape::kTime) return time;
  int year = 0;
  int month = 0;
  int day = 0;
  CivilFromDays(days - 25569, year, month, day);  // 25569: 1970-01-01
  const std::string date = Formatted("%04d-%02d-%02d", year, month, day);
  return shape == NumberShape::kDate ? date : date + " " + time;
}

std::string IsoDateText(std::string_view value) {
  std::string text(value);
  const std::size_t t = text.find('T');
  if (t == std::string::npos) return text;
  text[t] = ' ';
  // Searched from the "T" onward; the point and all that follows it go.
  const std::size_t fraction = text.find('.', t);
  if (fraction != std::string::npos) text.erase(fraction);
  return text;
}

std::string IsoDurationText(std::string_view value) {
  if (!value.starts_with("PT")) return std::string(value);
  // Parts that are not given stay zero: "PT1H30M" gives "01:30:00".
  int parts[3] = {0, 0, 0};
  std::size_t part = 0;
  int number = 0;
  for (const char c : value.substr(2)) {
    if (IsDigit(c)) {
      number = number * 10 + (c - '0');
      continue;
    }
    part = c == 'H' ? 0 : c == 'M' ? 1 : c == 'S' ? 2 : 3;
    if (part == 3) break;  // a fraction of a second: left out
    parts[part] = number;
    number = 0;
  }
  return Formatted("%02d:%02d:%02d", parts[0], parts[1], parts[2]);
}

NumberShape ShapeOfFormat(std::string_view code) {
  bool date = false;
  bool time = false;
  char quote = '\0';
  bool escaped = false;  // the character after "\" or "_" stands for itself
  for (std::size_t at = 0; at < code.size(); ++at) {
    const char c = code[at];
    if (c == '[' && at + 1 < code.size() &&
        std::string_view("hHmMsS").find(code[at + 1]) != std::string_view::npos)
      time = true;
    if (escaped || quote != '\0') {
      if (c == quote) quote = '\0';
      escaped = false;
      continue;
    }
    if (c == '"') quote = '"';
    if (c == '[') quote = ']';  // a colour or a condition; "[h]" counts elapsed time, below
    escaped = c == '\\' || c == '_';
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    // "m" is left out because it can mean months or minutes; the letters around it decide, as in
    // "yyyy/m/d" and "mm:ss".
    date = date || lower == 'y' || lower == 'd';
    time = time || lower == 'h' || lower == 's';
  }
  if (date && time) return NumberShape::kDateTime;
  if (date) return NumberShape::kDate;
  return time ? NumberShape::kTime : NumberShape::kNumber;
}

}  // namespace tsubasami::batch
