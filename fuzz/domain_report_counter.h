// Counts the square root's domain reports instead of printing them, for the targets
// that check how many reports a call makes.
#pragma once

#include <string>

#include "calc/math_functions.h"

namespace tsubasami::fuzz {

inline int g_domain_reports = 0;

inline void CountDomainReports() {
  SetMathErrorReporter([](const std::string&) { ++g_domain_reports; });
}

}  // namespace tsubasami::fuzz
