// A workbook cell's value as the batch's text: numbers as the workbook holds them,
// with the decimal separator the batch reads values with (so that "1.5" is 1.5 under a
// "," locale too, without guessing), dates and times in ISO form.
//   NumberText("45", ',')           -> "45"
//   NumberText("1.5E-3", ',')       -> "1,5E-3"
//   SerialDateText("46123.4375", kDateTime) -> "2026-04-12 10:30:00"
//   SerialDateText("0.4375", kTime)         -> "10:30:00"
//   IsoDateText("2026-04-12T10:30:00")      -> "2026-04-12 10:30:00"
//   IsoDurationText("PT10H30M00S")          -> "10:30:00"
#pragma once

#include <string>
#include <string_view>

namespace tsubasami::batch {

// How a number cell is shown: as a number, or as a date, a time or both.
enum class NumberShape { kNumber, kDate, kTime, kDateTime };

std::string NumberText(std::string_view value, char decimal_separator);

// A spreadsheet's date serial (days since 1899-12-30, the fraction the time of day);
// the value as a number when it is no serial of a date from 1900 to 9999.
std::string SerialDateText(std::string_view value, NumberShape shape, char decimal_separator);

// ODF's "2026-04-12" or "2026-04-12T10:30:00[.5]" and "PT10H30M00S".
std::string IsoDateText(std::string_view value);
std::string IsoDurationText(std::string_view value);

// The shape a number format code gives ("yyyy/m/d" -> kDate, "h:mm" -> kTime,
// "0.00" -> kNumber): letters outside quotes and brackets decide.
NumberShape ShapeOfFormat(std::string_view code);

}  // namespace tsubasami::batch
