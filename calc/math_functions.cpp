#include "calc/math_functions.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "calc/extended_format.h"
#include "calc/trig/trig.h"

namespace tsubasami {
namespace {

// One sine and one tangent on every backend: correctly rounded, from integer arithmetic
// (calc/trig/trig.h). The x87's fsin and fptan are never used: their last bits differ between
// processor makers, and near multiples of pi/2 they are far from the true values.
Extended SineOf(double x) { return Extended(CorrectlyRoundedSin(x)); }
Extended TangentOf(double x) { return Extended(CorrectlyRoundedTan(x)); }
Extended CosineOf(double x) { return Extended(CorrectlyRoundedCos(x)); }

#if TSUBASAMI_SOFT_EXTENDED
Extended SquareRootOf(double x) { return Sqrt(Extended(x)); }
#else
long double SquareRootOf(double x) {
  long double result;
  asm("fsqrt" : "=t"(result) : "0"(static_cast<long double>(x)));
  return result;
}
#endif

Extended NaNFromDoubleBits(std::uint64_t bits) {
  return Extended(std::bit_cast<double>(bits));  // widening is exact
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

Extended MathSin(double x) {
  if (!InTrigDomain(x)) return NaNFromDoubleBits(kTrigRangeNaNBits);
  return SineOf(x);
}

Extended MathTan(double x) {
  if (!InTrigDomain(x)) return NaNFromDoubleBits(kTrigRangeNaNBits);
  return TangentOf(x);
}

Extended MathCos(double x) {
  if (!InTrigDomain(x)) return NaNFromDoubleBits(kTrigRangeNaNBits);
  return CosineOf(x);
}

Extended MathSqrt(double x) {
  if (x == 0.0) return Extended(x);
  if (x > 0.0) return SquareRootOf(x);
  if (std::isnan(x) && !std::signbit(x)) return Extended(x);
  ReportDomainError("sqrt");
  return NaNFromDoubleBits(kSqrtDomainNaNBits);
}

MathErrorReporter SetMathErrorReporter(MathErrorReporter reporter) {
  if (!reporter) reporter = WriteToStandardError;
  return std::exchange(CurrentReporter(), std::move(reporter));
}

}  // namespace tsubasami
