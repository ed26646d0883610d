// The measurement check as tsubasami-calc reports it after the answer, in the user's
// language (cli/messages/messages.h). 300 400 30 20 40 35 under the C locale:
//   station 1 height: 189.4 m
//   station 2 height: 214.0 m
//   closure: 6.1 % (closed: the stations agree within 10 %)
//   foot: 104.5 m along the first line, 112.9 m along the second
//   height error for readings off by ±0.5°: ±2.7 m (1.3 %), worst case ±4.4 m (2.2 %)
// A figure the check does not give is "—"; without a foot there is no foot line.
#pragma once

#include <string>

#include "calc/measurement_check.h"

namespace tsubasami::cli {

// The report's lines, each ending in "\n".
std::string CheckReport(const TMeasurementCheck& check);

}  // namespace tsubasami::cli
