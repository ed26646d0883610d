#include "calc/measurement_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/fpu.h"
#include "calc/math_functions.h"

// Plain long double arithmetic: this is a check beside the answer, not the answer, so no
// rounding point here is fixed. Its sine, cosine and tangent are the calculation's own,
// correctly rounded, of the argument rounded to double, so that every processor gives the
// same figures (a C library may use the processor's instructions, as MinGW's does).
namespace tsubasami {
namespace {

using Real = long double;

Real Sin(Real x) { return static_cast<Real>(MathSin(static_cast<double>(x))); }
Real Cos(Real x) { return static_cast<Real>(MathCos(static_cast<double>(x))); }
Real Tan(Real x) { return static_cast<Real>(MathTan(static_cast<double>(x))); }

// asin |cos x| = pi/2 - |x - k pi| for the multiple of pi nearest to x.
Real ArcsineOfAbsoluteCosine(Real x) {
  return std::numbers::pi_v<Real> / 2 - std::fabs(std::remainder(x, std::numbers::pi_v<Real>));
}

Real Radians(Real degrees) { return degrees * std::numbers::pi_v<Real> / 180; }
Real Degrees(Real radians) { return radians * 180 / std::numbers::pi_v<Real>; }

struct Sighting {
  Real l1, l2;
  Real t1, t2, p1, p2;  // radians
};

Sighting FromInput(const TAltitudeInput& in) { return {in.L1, in.L2, in.T1, in.T2, in.P1, in.P2}; }

bool AllFinite(const TAltitudeInput& in) {
  for (double value : {in.L1, in.L2, in.T1, in.T2, in.P1, in.P2})
    if (!std::isfinite(value)) return false;
  return true;
}

bool AllFinite(const TTriangulation& t) {
  for (double value : {t.foot.x, t.foot.y, t.d1, t.d2, t.h1, t.h2})
    if (!std::isfinite(value)) return false;
  return true;
}

// A long double figure as a double, when it fits.
std::optional<double> Figure(Real value) {
  const double narrowed = static_cast<double>(value);
  if (!std::isfinite(narrowed)) return std::nullopt;
  return narrowed;
}

// The answer's formula: h with L1² + L2² = h²·S; empty where it gives no height.
std::optional<Real> FormulaHeight(const Sighting& s) {
  const Real c1 = 1 / Tan(s.p1);
  const Real c2 = 1 / Tan(s.p2);
  const Real factor = c1 * c1 + c2 * c2 + 2 * Sin(s.t1 + s.t2) * c1 * c2;
  const Real height = std::sqrt((s.l1 * s.l1 + s.l2 * s.l2) / factor);
  if (!(factor > 0) || !std::isfinite(height)) return std::nullopt;
  return height;
}

// Root-sum-square of ∂h/∂θ1, ∂h/∂θ2, ∂h/∂φ1, ∂h/∂φ2 times δ (radians).
Real RssBand(const Sighting& s, Real height, Real delta) {
  const Real c1 = 1 / Tan(s.p1);
  const Real c2 = 1 / Tan(s.p2);
  const Real sin_sum = Sin(s.t1 + s.t2);
  const Real factor = c1 * c1 + c2 * c2 + 2 * sin_sum * c1 * c2;
  const Real by_theta = -height * c1 * c2 * Cos(s.t1 + s.t2) / factor;
  const Real by_phi1 = height * (c1 + sin_sum * c2) * (1 + c1 * c1) / factor;
  const Real by_phi2 = height * (c2 + sin_sum * c1) * (1 + c2 * c2) / factor;
  return std::sqrt(2 * by_theta * by_theta + by_phi1 * by_phi1 + by_phi2 * by_phi2) * delta;
}

// The largest |h(corner) − h| over the 16 corners of ±δ on the four angles.
std::optional<Real> WorstBand(const Sighting& s, Real height, Real delta) {
  Real worst = 0;
  for (unsigned corner = 0; corner < 16; ++corner) {
    const auto shift = [&](unsigned bit) { return (corner >> bit & 1U) != 0 ? delta : -delta; };
    const Sighting moved{s.l1, s.l2, s.t1 + shift(0), s.t2 + shift(1), s.p1 + shift(2), s.p2 + shift(3)};
    const std::optional<Real> h = FormulaHeight(moved);
    if (!h) return std::nullopt;
    worst = std::max(worst, std::fabs(*h - height));
  }
  return worst;
}

// Strictly between the horizon and the zenith.
bool BetweenHorizonAndZenith(Real elevation) { return Sin(elevation) > 0 && Cos(elevation) > 0; }

// Below the horizon or past the zenith: outside 0° to 90°, those two included.
bool BeyondHorizonOrZenith(Real elevation) { return Sin(elevation) < 0 || Cos(elevation) < 0; }

bool NearHorizonOrZenith(Real elevation) {
  const Real margin = Sin(Radians(kElevationMarginDegrees));
  return std::fabs(Sin(elevation)) < margin || std::fabs(Cos(elevation)) < margin;
}

// Both ends of φ ± δ between the horizon and the zenith, and so everything between them.
bool ElevationStaysInside(Real elevation, Real delta) {
  return 2 * delta < std::numbers::pi_v<Real> / 2 && BetweenHorizonAndZenith(elevation - delta) &&
         BetweenHorizonAndZenith(elevation + delta);
}

THeightBand Band(const Sighting& s, std::optional<Real> height, Real delta) {
  if (!height || !std::isfinite(delta)) return {};
  if (!ElevationStaysInside(s.p1, delta) || !ElevationStaysInside(s.p2, delta)) return {};
  THeightBand band;
  band.rss = Figure(RssBand(s, *height, delta));
  if (const std::optional<Real> worst = WorstBand(s, *height, delta)) band.worst = Figure(*worst);
  return band;
}

TTriangulation Intersect(const Sighting& s) {
  const Real cos_sum = Cos(s.t1 + s.t2);
  const Real d1 = (s.l1 * Cos(s.t2) - s.l2 * Sin(s.t2)) / cos_sum;
  const Real d2 = (s.l2 * Cos(s.t1) - s.l1 * Sin(s.t1)) / cos_sum;
  TTriangulation t;
  t.foot = {static_cast<double>(s.l1 - d1 * Cos(s.t1)), static_cast<double>(d1 * Sin(s.t1))};
  t.d1 = static_cast<double>(d1);
  t.d2 = static_cast<double>(d2);
  t.h1 = static_cast<double>(d1 * Tan(s.p1));
  t.h2 = static_cast<double>(d2 * Tan(s.p2));
  return t;
}

TCheckVerdict Verdict(const Sighting& s, const TMeasurementCheck& check) {
  if (BeyondHorizonOrZenith(s.p1) || BeyondHorizonOrZenith(s.p2)) return cvBehindStation;
  if (NearHorizonOrZenith(s.p1) || NearHorizonOrZenith(s.p2)) return cvNoCheck;
  if (!check.sighting) return cvWeakGeometry;
  if (!(check.sighting->d1 > 0) || !(check.sighting->d2 > 0)) return cvBehindStation;
  return cvClosed;  // or open: decided by the closure
}

void Close(TMeasurementCheck& check) {
  const Real h1 = check.sighting->h1;
  const Real h2 = check.sighting->h2;
  const Real closure = std::fabs(h1 - h2) / (h1 + h2) * 100;
  check.closurePercent = static_cast<double>(closure);
  check.verdict = closure <= kClosureLimitPercent ? cvClosed : cvOpen;
}

}  // namespace

TMeasurementCheck CheckMeasurement(const TAltitudeInput& input, double reading_error_degrees) {
  const ScopedControlWord quiet(kComputationControlWord);  // flags cleared on the way out
  TMeasurementCheck check;
  check.reading_error_degrees = std::fabs(reading_error_degrees);
  if (!AllFinite(input)) return check;
  const Sighting s = FromInput(input);
  const std::optional<Real> height = FormulaHeight(s);
  if (height) check.height = Figure(*height);
  check.band = Band(s, height, Radians(check.reading_error_degrees));
  if (!(s.l1 > 0) || !(s.l2 > 0)) return check;
  const Real crossing = Degrees(ArcsineOfAbsoluteCosine(s.t1 + s.t2));
  check.crossingDegrees = static_cast<double>(crossing);
  if (!(crossing < kWeakCrossingDegrees)) check.sighting = Intersect(s);
  if (check.sighting && !AllFinite(*check.sighting)) {
    check.sighting.reset();  // figures beyond the range of double say nothing
    return check;
  }
  check.verdict = Verdict(s, check);
  if (check.verdict == cvClosed) Close(check);
  return check;
}

std::optional<TTriangulation> Triangulate(const TAltitudeInput& input) {
  const ScopedControlWord quiet(kComputationControlWord);
  const Sighting s = FromInput(input);
  if (!AllFinite(input) || !(s.l1 > 0) || !(s.l2 > 0) || Cos(s.t1 + s.t2) == 0) return std::nullopt;
  return Intersect(s);
}

const char* VerdictName(TCheckVerdict verdict) {
  switch (verdict) {
    case cvClosed: return "closed";
    case cvOpen: return "open";
    case cvWeakGeometry: return "weak-geometry";
    case cvBehindStation: return "behind-station";
    case cvNoCheck: return "no-check";
  }
  return "no-check";
}

}  // namespace tsubasami
