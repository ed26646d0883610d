// How a fuzz target states a property: a broken one prints what and where, then
// aborts, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tsubasami::fuzz {

[[noreturn]] inline void FailProperty(const char* file, int line, const char* property,
                                      const std::string& detail) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n  %s\n", file, line, property, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace tsubasami::fuzz

// REQUIRE(condition, detail): detail is any expression giving a std::string, evaluated
// only when the condition fails.
#define REQUIRE(condition, detail)                                                               \
  do {                                                                                           \
    if (!(condition)) ::tsubasami::fuzz::FailProperty(__FILE__, __LINE__, #condition, (detail)); \
  } while (false)
