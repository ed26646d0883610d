// Checking a measurement: each station's own height, the foot, the closure and the
// height's band for a reading error. A check beside the answer, never part of it: it
// runs in plain long double arithmetic, leaves the floating-point unit as it found it
// (control word kept, flags clear) and never changes the answer text or outcome.
//
// Geometry, on the ground plan: the launch point O = (0, 0), station 1 at S1 = (L1, 0)
// on the first line, station 2 at S2 = (0, L2) on the second, the foot F below the
// rocket. θ1 turns at S1 from the direction to O towards F (towards +y), θ2 at S2 from
// the direction to O towards F (towards +x); with σ = θ1 + θ2 the two sight lines meet
// where
//   d1 = (L1·cos θ2 − L2·sin θ2) / cos σ,   d2 = (L2·cos θ1 − L1·sin θ1) / cos σ,
//   F  = (L1 − d1·cos θ1, d1·sin θ1) = (d2·sin θ2, L2 − d2·cos θ2),
// d1 and d2 being the horizontal distances from the stations to the foot (negative when
// the foot lies behind a station). Each station's own height is hᵢ = dᵢ·tan φᵢ; they
// agree for a sound measurement, and the closure C = |h1 − h2| / (h1 + h2) · 100 %
// says by how much they do not. Negative θ describe a foot outside the right angle.
//
// The answer's height h solves D² = h²·S with D² = L1² + L2², cᵢ = cot φᵢ and
// S = c1² + c2² + 2·sin σ·c1·c2. It sees the horizontal angles only through σ and
// treats φ1 and φ2 alike, so exchanged readings leave it unchanged; the closure does
// not. Its sensitivities, per radian:
//   ∂h/∂θ1 = ∂h/∂θ2 = −h·c1·c2·cos σ / S,   ∂h/∂φ1 = h·(c1 + sin σ·c2)·(1 + c1²) / S
// (φ2 alike, with the indices exchanged). For a reading error of up to ±δ on every
// angle the band is given twice: the root-sum-square of the four sensitivities times δ
// (covers about nine in ten errors when readings are off by up to δ at random), and the
// worst case, the largest change of h over the 16 corners θ1 ± δ, θ2 ± δ, φ1 ± δ, φ2 ± δ.
// The corners bound h wherever it turns nowhere inside the ±δ box; with σ beyond 180°
// and elevations below 10° it can turn in φ there, and over a wide δ (2°) the true
// change then exceeds the corners' now and then (seven in 20000 random flights).
//
// Verdicts, the first rule that applies:
//   no-check        an input is not finite, or a figure beyond the range of double (no
//                   foot then); a station at or behind the launch point
//                   (L ≤ 0: its θ would be measured from no direction)
//   behind-station  an elevation outside 0° to 90° (the rocket behind the station or
//                   below ground: a sign slip), however near to them
//   no-check        an elevation of 0, or within 5° of the horizon or the zenith, where a
//                   reading error of 0.5° alone moves that station's height by 10 % or more
//   weak-geometry   the sight lines cross at less than 10° (|cos σ| < sin 10°): the foot
//                   is not fixed by the horizontal angles; no foot and no closure
//   behind-station  d1 or d2 not positive: the sight lines meet behind a station
//   closed          C ≤ 10 %
//   open            C > 10 %
// Examples (L1 L2 θ1 θ2 φ1 φ2, degrees):
//   150 120 41.6335 56.3099 39.7081 54.2042 -> weak-geometry: F (60, 80) lies near the
//                        line between the stations, the sight lines cross at 7.9°
//   300 400 30 20 40 35 -> closed 6.1 % (h1 189.4, h2 214.0; the answer says 203.0)
//   300 400 20 30 40 35 -> open 58.4 % (θ exchanged; the answer is still 203.0)
//   300 400 30 20 35 40 -> open 23.7 % (φ exchanged)
//   100 100 45 45 45 45 -> weak-geometry (the sight lines coincide)
//   0 400 30 20 40 35   -> no-check      300 400 30 20 -40 35 -> behind-station
#pragma once

#include <optional>

#include "calc/altitude.h"

namespace tsubasami {

enum TCheckVerdict { cvClosed, cvOpen, cvWeakGeometry, cvBehindStation, cvNoCheck };

// A closure up to this many per cent closes the track.
inline constexpr double kClosureLimitPercent = 10.0;
// Sight lines crossing at less than this are too close to parallel to fix the foot.
inline constexpr double kWeakCrossingDegrees = 10.0;
// Elevations this close to the horizon or the zenith give no check.
inline constexpr double kElevationMarginDegrees = 5.0;
// The reading error assumed unless the user gives another.
inline constexpr double kDefaultReadingErrorDegrees = 0.5;

struct TPlanPoint {
  double x = 0.0;  // metres along the first ground line (towards station 1)
  double y = 0.0;  // metres along the second ground line (towards station 2)
};

// Where the two horizontal sight lines meet, and what each station makes of it.
struct TTriangulation {
  TPlanPoint foot;
  double d1 = 0.0, d2 = 0.0;  // horizontal distances station → foot, metres (< 0: behind)
  double h1 = 0.0, h2 = 0.0;  // each station's own height hᵢ = dᵢ·tan φᵢ, metres
};

struct THeightBand {
  std::optional<double> rss;    // metres: root-sum-square of the sensitivities times δ
  std::optional<double> worst;  // metres: largest |change of h| over the 16 corners
};

struct TMeasurementCheck {
  TCheckVerdict verdict = cvNoCheck;
  // Angle at which the two sight lines cross, 0° (parallel) to 90°; empty when no
  // station geometry exists (L ≤ 0 or an input not finite).
  std::optional<double> crossingDegrees;
  // Empty where the sight lines fix no foot: weak geometry, no station geometry.
  std::optional<TTriangulation> sighting;
  std::optional<double> closurePercent;  // with cvClosed and cvOpen only
  // The answer's formula, in plain long double; empty when it gives no height.
  std::optional<double> height;
  double reading_error_degrees = kDefaultReadingErrorDegrees;
  // Empty when the formula gives no height, or when a reading error of δ could put an
  // elevation on the horizon or the zenith (the band would have no bound).
  THeightBand band;
};

// The intersection of the sight lines, whatever the verdict (also in weak geometry);
// empty when an input is not finite, L ≤ 0, or the lines are exactly parallel.
//   150 120 41.6335° 56.3099° 39.7081° 54.2042° -> foot (60.000, 80.000), h1 ≈ h2 ≈ 100
std::optional<TTriangulation> Triangulate(const TAltitudeInput& input);

// Checks the six converted quantities (lengths in metres, angles in radians) for a
// reading error of ±reading_error_degrees on each angle (its magnitude is used).
TMeasurementCheck CheckMeasurement(const TAltitudeInput& input,
                                   double reading_error_degrees = kDefaultReadingErrorDegrees);

// "closed", "open", "weak-geometry", "behind-station", "no-check".
const char* VerdictName(TCheckVerdict verdict);

}  // namespace tsubasami
