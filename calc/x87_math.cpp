#include "calc/x87_math.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "calc/extended_format.h"

namespace tsubasami {
namespace {

long double X87Sin(long double x) {
  long double result;
  asm("fsin" : "=t"(result) : "0"(x));
  return result;
}

// fptan leaves the tangent in st(1) and pushes 1.0; the pop drops the 1.0. The clobber
// reserves the stack slot the push needs.
long double X87Tan(long double x) {
  long double result;
  asm("fptan\n\tfstp %%st(0)" : "=t"(result) : "0"(x) : "st(1)");
  return result;
}

long double X87Sqrt(long double x) {
  long double result;
  asm("fsqrt" : "=t"(result) : "0"(x));
  return result;
}

long double NaNFromDoubleBits(std::uint64_t bits) {
  return static_cast<long double>(std::bit_cast<double>(bits));  // widening is exact
}

bool InTrigDomain(double x) {
  return std::fabs(x) < kTrigArgumentLimit;  // false for infinities and NaNs
}

void WriteToStandardError(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

MathErrorReporter& CurrentReporter() {
  static MathErrorReporter reporter = WriteToStandardError;
  return reporter;
}

void ReportDomainError(const char* function_name) {
  char text[64];
  std::snprintf(text, sizeof text, "%s: %s error", function_name, "DOMAIN");
  // The report, a message box perhaps, must leave the computation's environment as it was.
  std::fenv_t environment;
  std::fegetenv(&environment);
  CurrentReporter()(text);
  std::fesetenv(&environment);
}

}  // namespace

long double MathSin(double x) {
  if (!InTrigDomain(x)) return NaNFromDoubleBits(kTrigRangeNaNBits);
  return X87Sin(x);
}

long double MathTan(double x) {
  if (!InTrigDomain(x)) return NaNFromDoubleBits(kTrigRangeNaNBits);
  return X87Tan(x);
}

long double MathSqrt(double x) {
  if (x == 0.0) return x;
  if (x > 0.0) return X87Sqrt(x);
  if (std::isnan(x) && !std::signbit(x)) return x;
  ReportDomainError("sqrt");
  return NaNFromDoubleBits(kSqrtDomainNaNBits);
}

MathErrorReporter SetMathErrorReporter(MathErrorReporter reporter) {
  if (!reporter) reporter = WriteToStandardError;
  return std::exchange(CurrentReporter(), std::move(reporter));
}

}  // namespace tsubasami
