// The measurement check as tsubasami-calc reports it after the answer: the same figures
// and words as the window's check, one "name: figure" line each, then what the verdict
// means, in the tool's language (cli/tool_language.h). 300 400 30 20 40 35 under C:
//   station 1 height h1: 189.4 m
//   station 2 height h2: 214.0 m
//   difference of the two heights (closure): 6.1 % (they agree)
//   foot: 104.5 m along the first line, 112.9 m along the second
//   distances to the foot: d1 225.7 m, d2 305.6 m
//   sight lines cross at: 40.0°
//   height error for readings off by ±0.5°: ±2.7 m (1.3 %)
//   worst case: ±4.4 m (2.2 %)
//   The heights worked out from each station on its own, h1 and h2, agree within 10 %. …
// A figure the check does not give is "—".
#pragma once

#include <string>

#include "calc/measurement_check.h"
#include "present/language.h"

namespace tsubasami::cli {

// The report's lines, each ending in "\n".
std::string CheckReport(const TMeasurementCheck& check, present::Language language);

}  // namespace tsubasami::cli
