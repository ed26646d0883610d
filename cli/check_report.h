// The measurement check as tsubasami-calc reports it after the answer: every text of the
// report, in English or Japanese, in one place.
//   300 400 30 20 40 35, English:
//     station 1 height: 189.4 m
//     station 2 height: 214.0 m
//     closure: 6.1 % (closed: the stations agree within 10 %)
//     foot: 104.5 m along the first line, 112.9 m along the second
//     height error for readings off by ±0.5°: ±2.7 m (1.3 %), worst case ±4.4 m (2.2 %)
#pragma once

#include <string>
#include <string_view>

#include "calc/measurement_check.h"

namespace tsubasami::cli {

enum class ReportLanguage { kEnglish, kJapanese };

// Japanese when the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// names a Japanese locale ("ja", "ja_JP.UTF-8", …); English otherwise.
ReportLanguage LanguageFromEnvironment();

// The report's lines, each ending in "\n".
std::string CheckReport(const TMeasurementCheck& check, ReportLanguage language);

// What --help says about --check and --reading-error.
std::string_view CheckHelpText();

}  // namespace tsubasami::cli
