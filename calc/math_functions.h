// sin, tan and sqrt as the calculation defines them: a double argument, an extended
// result, fixed NaNs outside their domains, and a replaceable domain error report.
#pragma once

#include <functional>
#include <string>

#include "calc/extended.h"

namespace tsubasami {

// For |x| < 2^53 (+-0 gives +-0): the sine or tangent correctly rounded to extended,
// the same bits on every backend (see calc/trig/trig.h). For |x| >= 2^53, infinities and
// NaNs, the quiet NaN with double bit pattern 7FF8042000000000.
Extended MathSin(double x);
Extended MathTan(double x);
// The same rule for the cosine (the measurement check's geometry); +-0 gives 1.
Extended MathCos(double x);

// +-0 -> itself; positive (+inf too) -> the root rounded to 64 bits; NaN with the sign
// bit clear -> that NaN; negative, -inf or a NaN with the sign bit set -> the domain
// error report, then the quiet NaN with double bit pattern 7FF8002000000000.
Extended MathSqrt(double x);

// The domain error report receives the text "sqrt: DOMAIN error". By default it is
// written to standard error followed by a line break. The report must not throw; the
// computation goes on after it returns.
using MathErrorReporter = std::function<void(const std::string& text)>;

// Installs `reporter` (an empty function restores the default); returns the old one.
MathErrorReporter SetMathErrorReporter(MathErrorReporter reporter);

}  // namespace tsubasami
