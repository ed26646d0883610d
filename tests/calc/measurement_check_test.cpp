/*
 * Checks the triangulation of a rocket from two ground stations: the recovered foot and heights,
 * the closure between the two heights, the verdict, and the error band around the answer. Most
 * tests start from a known flight, turn it into readings, sometimes falsify one or exchange two,
 * and compare the outcome with values worked out from the true position. Others give the angles
 * directly in degrees. Random flights come from seeded generators, and the last test looks at the
 * state left in the x87 unit.
 */
#include "calc/measurement_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <string>

#include "calc/fpu.h"
#include "tests/support/exact_values.h"
#include "tests/support/fpu_snapshot.h"

// The readings of the tests are made from known rocket positions with atan2 on the
// positions themselves, so they share nothing with the check's intersection formulas.
namespace tsubasami {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
long double Rad(long double degrees) { return degrees * kPi / 180; }

// A rocket above the foot (x, y) at height `height`, seen from stations on the lines.
struct Flight {
  double l1, l2, x, y, height;

  // A hypotenuse, so not negative, whereas the d1 of a sighting turns negative when the foot lies
  // behind station 1.
  long double D1() const { return std::hypot(static_cast<long double>(x) - l1, static_cast<long double>(y)); }
  long double D2() const { return std::hypot(static_cast<long double>(x), static_cast<long double>(y) - l2); }
  // θ1 turns from the direction S1 → O (−x) towards +y; θ2 from S2 → O (−y) towards +x.
  TAltitudeInput Readings() const {
    // atan2 keeps the quadrant, so a foot beyond a station gives an angle over 90° and a foot
    // across a line a negative one. For stations at 150 and 120, foot (60, 80) and height 100: θ1
    // = atan2(80, 90) = 41.63°, θ2 = atan2(60, 40) = 56.31°, and φ1 = atan2(100, 120.4) = 39.71°.
    return {l1,
            l2,
            static_cast<double>(std::atan2(static_cast<long double>(y), static_cast<long double>(l1) - x)),
            static_cast<double>(std::atan2(static_cast<long double>(x), static_cast<long double>(l2) - y)),
            static_cast<double>(std::atan2(static_cast<long double>(height), D1())),
            static_cast<double>(std::atan2(static_cast<long double>(height), D2()))};
  }
};

TAltitudeInput Degrees(double l1, double l2, double t1, double t2, double p1, double p2) {
  return {l1,
          l2,
          static_cast<double>(Rad(t1)),
          static_cast<double>(Rad(t2)),
          static_cast<double>(Rad(p1)),
          static_cast<double>(Rad(p2))};
}

// The tolerance follows a given scale and not the expected value, so a foot coordinate close to
// zero is not held to an impossibly small error. A NaN fails, since it compares false.
void ExpectRelativelyNear(double actual, double expected, double scale, const std::string& what) {
  EXPECT_LE(std::fabs(actual - expected), 1e-6 * scale) << what << ": " << actual << " vs " << expected;
}

void ExpectRecovers(const Flight& f, const std::string& name) {
  // Makes the round trip from flight to readings and back, once through Triangulate and once
  // through CheckMeasurement, whose height comes from a formula of its own. Lengths share the
  // largest of the baselines and the foot's distance as their scale. A failed ASSERT_TRUE leaves
  // only this helper, and the calling test goes on.
  const std::optional<TTriangulation> t = Triangulate(f.Readings());
  ASSERT_TRUE(t) << name;
  const double scale = std::max({f.l1, f.l2, std::hypot(f.x, f.y)});
  ExpectRelativelyNear(t->foot.x, f.x, scale, name + " foot x");
  ExpectRelativelyNear(t->foot.y, f.y, scale, name + " foot y");
  ExpectRelativelyNear(t->d1, static_cast<double>(f.D1()), scale, name + " d1");
  ExpectRelativelyNear(t->d2, static_cast<double>(f.D2()), scale, name + " d2");
  ExpectRelativelyNear(t->h1, f.height, f.height, name + " h1");
  ExpectRelativelyNear(t->h2, f.height, f.height, name + " h2");
  const std::optional<double> height = CheckMeasurement(f.Readings()).height;
  ASSERT_TRUE(height) << name;
  ExpectRelativelyNear(*height, f.height, f.height, name + " the answer's formula");
}

TEST(MeasurementCheck, WorkedExampleRecoversFootAndHeightsInWeakGeometry) {
  ExpectRecovers({150, 120, 60, 80, 100}, "exact angles");
  // The same flight with its angles read to four decimals. The foot lies just beyond the
  // line between the stations: the sight lines cross at 7.9°, too flat for a closure.
  const TAltitudeInput read = Degrees(150, 120, 41.6335, 56.3099, 39.7081, 54.2042);
  const std::optional<TTriangulation> t = Triangulate(read);
  EXPECT_NEAR(t->foot.x, 60, 1e-3);
  EXPECT_NEAR(t->foot.y, 80, 1e-3);
  EXPECT_NEAR(t->h1, 100, 1e-3);
  EXPECT_NEAR(t->h2, 100, 1e-3);
  const TMeasurementCheck check = CheckMeasurement(read);
  EXPECT_EQ(check.verdict, cvWeakGeometry);
  EXPECT_NEAR(*check.crossingDegrees, 7.943, 1e-3);
  EXPECT_FALSE(check.sighting);
  EXPECT_FALSE(check.closurePercent);
  EXPECT_NEAR(*check.height, 100, 1e-3);
}

// The last two rows enclose the 10° limit of the crossing angle. For the foot (615.8, 615.8), θ1 =
// θ2 = atan2(615.8, −515.8) = 129.95°; their sum, 259.9°, is 10.1° short of 270°, where the sight
// lines would be parallel.
TEST(MeasurementCheck, ChosenFlightsInsideAndOutsideTheRightAngle) {
  // clang-format off
  const struct {
    const char* name;
    Flight flight;
    TCheckVerdict verdict;
  } cases[] = {
      {"inside, near the launch point",     {300, 400, 20, 30, 150},       cvClosed},
      {"inside, far out: lines cross 3.2°", {50, 40, 900, 700, 1000},      cvWeakGeometry},
      {"beyond station 1 on its line side", {100, 300, 250, 60, 80},       cvClosed},
      {"outside the first line (y < 0)",    {200, 300, 120, -90, 60},      cvClosed},
      {"outside the second line (x < 0)",   {400, 150, -100, 60, 300},     cvClosed},
      {"behind the launch point",           {120, 90, -80, -70, 40},       cvClosed},
      {"short baselines, low rocket",       {20, 25, 30, 15, 10},          cvClosed},
      {"long baselines, high rocket",       {500, 480, 150, 120, 1000},    cvClosed},
      {"near the stations' line: 0.1°",     {500, 480, 260, 230, 1000},    cvWeakGeometry},
      {"far out, lines cross at 10.1°",     {100, 100, 615.8, 615.8, 300}, cvClosed},
      {"far out, lines cross at 9.9°",      {100, 100, 627.3, 627.3, 300}, cvWeakGeometry},
  };
  // clang-format on
  for (const auto& c : cases) {
    ExpectRecovers(c.flight, c.name);
    const TMeasurementCheck check = CheckMeasurement(c.flight.Readings());
    EXPECT_EQ(check.verdict, c.verdict) << c.name << ": got " << VerdictName(check.verdict);
    // Triangulate still finds the foot in weak geometry, as ExpectRecovers has just shown, but
    // CheckMeasurement withholds it there.
    EXPECT_EQ(check.sighting.has_value(), c.verdict != cvWeakGeometry) << c.name;
    if (c.verdict == cvClosed) {
      EXPECT_LT(*check.closurePercent, 1e-9) << c.name;
    }
  }
}

// Random flights whose readings make a sound check: sight lines crossing at 15° or more,
// elevations at least 6° from the horizon and the zenith.
class FlightSampler {
 public:
  explicit FlightSampler(std::uint64_t seed) : random_(seed) {}

  // Draws until a flight passes Sound, so the accepted flights are not spread evenly over the
  // ranges.
  Flight Next() {
    for (;;) {
      // Braces evaluate the draws from left to right, which ties each draw of a seeded sequence to
      // its field. The logarithm spreads the heights evenly over the decades: before rejection, 10
      // to 100 is as likely as 100 to 1000.
      const Flight f{Uniform(20, 500), Uniform(20, 500), Uniform(-500, 1000), Uniform(-500, 1000),
                     std::exp(Uniform(std::log(10.0), std::log(1000.0)))};
      if (Sound(f)) return f;
    }
  }

 private:
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  // The limits of 15° and 6° leave room to the points where the verdict changes, crossings near
  // 10° and elevations near 5°, so an accepted flight can be expected to come out closed.
  static bool Sound(const Flight& f) {
    const TAltitudeInput in = f.Readings();
    // Gives the angle between the sight lines, from 0° to 90°, in whichever quadrant the sum
    // falls: a sum of 50° gives 40°, and one of 106° gives 16°.
    const double crossing = std::asin(std::fabs(std::cos(in.T1 + in.T2)));
    const double margin = static_cast<double>(Rad(6));
    const auto elevation_ok = [margin](double p) { return p > margin && p < kPi / 2 - margin; };
    return crossing > Rad(15) && elevation_ok(in.P1) && elevation_ok(in.P2);
  }
  std::mt19937_64 random_;
};

TEST(MeasurementCheck, RandomFlightsRecoverFootAndBothHeights) {
  FlightSampler sampler(20261215);
  int outside = 0;
  for (int i = 0; i < 2000; ++i) {
    const Flight f = sampler.Next();
    if (f.x < 0 || f.y < 0) ++outside;
    ExpectRecovers(f, "flight " + std::to_string(i));
    EXPECT_EQ(CheckMeasurement(f.Readings()).verdict, cvClosed) << "flight " << i;
  }
  EXPECT_GT(outside, 300) << "feet outside the right angle are part of the sample";
}

// One true flight read wrongly. The expected closures come from the true distances.
TEST(MeasurementCheck, BlundersOpenTheClosure) {
  const Flight f{300, 400, 150, 260, 180};  // d1 ≈ 300.2, d2 ≈ 205.2, φ1 ≈ 30.9°, φ2 ≈ 41.3°
  const TAltitudeInput good = f.Readings();
  const long double d1 = f.D1(), d2 = f.D2();
  // The closure |h1 − h2| / (h1 + h2) depends only on the ratio r of the two heights; r = 1.2
  // gives 0.2 / 2.2 = 9.1 %. Exchanging the stations turns r into 1/r and leaves the result
  // unchanged.
  const auto ratio_closure = [](long double r) { return static_cast<double>(std::fabs(r - 1) / (r + 1) * 100); };
  // A wrong elevation leaves both distances alone, so one height is off by the ratio of the
  // tangents. For φ1 that is 0.7252 / 0.5997 = 1.209, a closure of 9.5 %; for φ2 it is 8.7 %. Both
  // stay under the 10 % limit and count as closed.
  const auto phi_off = [&](double p, double by) { return ratio_closure(std::tan(p + Rad(by)) / std::tan(p)); };

  // With d1² = 90100 and d2² = 42100 the exchange gives 48000 / 132200 = 36.3 %, far over the
  // limit.
  TAltitudeInput swapped_phi = good;
  std::swap(swapped_phi.P1, swapped_phi.P2);
  // Exchanged elevations: h1' = d1·H/d2, h2' = d2·H/d1.
  const double swapped_phi_closure = static_cast<double>(std::fabs(d1 * d1 - d2 * d2) / (d1 * d1 + d2 * d2) * 100);
  TAltitudeInput phi1_off = good;
  phi1_off.P1 += static_cast<double>(Rad(5));
  TAltitudeInput phi2_off = good;
  phi2_off.P2 += static_cast<double>(Rad(5));

  // clang-format off
  const struct {
    const char* name;
    TAltitudeInput input;
    double closure;
    TCheckVerdict verdict;
  } cases[] = {
      {"sound readings",            good,        0.0,                             cvClosed},
      {"elevations exchanged",      swapped_phi, swapped_phi_closure,             cvOpen},
      {"φ2 5° high",     phi2_off,    phi_off(good.P2, 5),             cvClosed},
      {"φ1 5° high",     phi1_off,    phi_off(good.P1, 5),             cvClosed},
  };
  // clang-format on
  for (const auto& c : cases) {
    const TMeasurementCheck check = CheckMeasurement(c.input);
    ASSERT_TRUE(check.closurePercent) << c.name;
    EXPECT_NEAR(*check.closurePercent, c.closure, 1e-6) << c.name;
    EXPECT_EQ(check.verdict, c.verdict) << c.name;
  }
}

// For a small slip δ the ratio of the tangents is about 1 + 2δ / sin 2φ, smallest at 45° and
// growing towards the horizon and the zenith. The rows give closures of about 12.3 % at 65°, 8.7 %
// at 42° and 18.0 % at 12°.
TEST(MeasurementCheck, AFiveDegreeElevationSlipOpensAwayFromFortyFiveDegrees) {
  // h_i scales with tan φ_i; the slip opens the closure when tan(φ+5°)/tan φ exceeds 1.22.
  // clang-format off
  const struct {
    const char* name;
    double elevation;
    TCheckVerdict verdict;
  } cases[] = {
      {"steep, 65°",  65, cvOpen},
      {"middle, 42°", 42, cvClosed},
      {"low, 12°",    12, cvOpen},
  };
  // clang-format on
  for (const auto& c : cases) {
    // D1 does not use the height, so a flight of height 0 supplies the distance from which the
    // height for the wanted φ1 follows.
    const long double d1 = Flight{300, 400, 150, 260, 0}.D1();
    const Flight f{300, 400, 150, 260, static_cast<double>(d1 * std::tan(Rad(c.elevation)))};
    TAltitudeInput in = f.Readings();
    in.P1 += static_cast<double>(Rad(5));
    const long double r = std::tan(in.P1) / std::tan(static_cast<long double>(f.Readings().P1));
    const TMeasurementCheck check = CheckMeasurement(in);
    EXPECT_NEAR(*check.closurePercent, static_cast<double>(std::fabs(r - 1) / (r + 1) * 100), 1e-6) << c.name;
    EXPECT_EQ(check.verdict, c.verdict) << c.name << ": " << *check.closurePercent << " %";
  }
}

// The blunders that leave the answer at "203.0": closures from the vector intersection of
// the two sight rays, computed here independently.
double RayClosure(double l1, double l2, long double t1, long double t2, long double p1, long double p2) {
  const long double ux = -std::cos(t1), uy = std::sin(t1);  // from S1 = (l1, 0)
  const long double vx = std::sin(t2), vy = -std::cos(t2);  // from S2 = (0, l2)
  // The foot is S1 + a·u = S2 + b·v. Taking the cross product of a·u − b·v = S2 − S1 with v leaves
  // a alone, and with u leaves b. As u and v have length 1, a and b are the signed distances. The
  // divisor equals cos(θ1 + θ2), so the sum must not be 90°.
  const long double cross = ux * vy - uy * vx;
  const long double a = ((0 - l1) * vy - (l2 - 0) * vx) / cross;
  const long double b = ((0 - l1) * uy - (l2 - 0) * ux) / cross;
  // For the readings as measured, a = 225.7 and b = 305.6, so h1 = 189.4 and h2 = 213.9: a closure
  // of 6.1 %.
  const long double h1 = a * std::tan(p1), h2 = b * std::tan(p2);
  return static_cast<double>(std::fabs(h1 - h2) / (h1 + h2) * 100);
}

// The cosine rule in the triangle of stations and foot gives h² = (l1² + l2²) / (cot²φ1 + cot²φ2 +
// 2·cot φ1·cot φ2·sin(θ1 + θ2)). Each row keeps the sum of squares, the sum of the θ and the pair
// of elevations, hence the one height: 250000 / 6.0675 = 202.99². Only the closure shows the
// exchange.
TEST(MeasurementCheck, ExchangedReadingsThatKeepTheAnswerAreFlagged) {
  // clang-format off
  const struct {
    const char* name;
    double l1, l2, t1, t2, p1, p2;
    TCheckVerdict verdict;
  } cases[] = {
      {"as measured",                    300, 400, 30, 20, 40, 35, cvClosed},
      {"distances exchanged",            400, 300, 30, 20, 40, 35, cvOpen},
      {"θ moved from one station to other", 300, 400, 50, 0, 40, 35, cvOpen},
      {"θ exchanged",                    300, 400, 20, 30, 40, 35, cvOpen},
      {"φ exchanged",                    300, 400, 30, 20, 35, 40, cvOpen},
  };
  // clang-format on
  for (const auto& c : cases) {
    const TMeasurementCheck check = CheckMeasurement(Degrees(c.l1, c.l2, c.t1, c.t2, c.p1, c.p2));
    ASSERT_TRUE(check.closurePercent) << c.name;
    EXPECT_NEAR(*check.closurePercent, RayClosure(c.l1, c.l2, Rad(c.t1), Rad(c.t2), Rad(c.p1), Rad(c.p2)), 1e-6)
        << c.name;
    EXPECT_EQ(check.verdict, c.verdict) << c.name << ": " << *check.closurePercent << " %";
    EXPECT_NEAR(*check.height, 202.98555, 1e-4) << c.name << ": the answer cannot tell";
  }
}

// Two rows need a trace. At θ = 40° and 39.9° the lines cross steeply enough, but d1 comes out at
// about −151, behind station 1. With baselines of 1e308 and 1.5e308 the distances still fit a
// double, while h2 = 1.24e308 · tan 65° = 2.7e308 does not.
TEST(MeasurementCheck, DegenerateMeasurementsGetTheirVerdicts) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Foot (150, 260) of the blunder flight read from behind station 1: θ1 turned by 180°.
  const TAltitudeInput sound = Flight{300, 400, 150, 260, 180}.Readings();
  // Half a turn leaves the sight line, and so the foot and the crossing angle, as they were; only
  // the sign of d1 changes.
  TAltitudeInput reversed = sound;
  reversed.T1 += static_cast<double>(kPi);
  // clang-format off
  const struct {
    const char* name;
    TAltitudeInput input;
    TCheckVerdict verdict;
    // cvNoCheck comes in both kinds: an unusable elevation still leaves a foot, while an unusable
    // distance or a reading that is not finite leaves none.
    bool foot;  // the sight lines fix a foot
  } cases[] = {
      {"sight lines coincide (σ = 90°)",        Degrees(100, 100, 45, 45, 45, 45),   cvWeakGeometry,  false},
      {"sight lines cross at 9.9°",             Degrees(300, 400, 40, 40.1, 40, 35), cvWeakGeometry,  false},
      {"sight lines cross at 10.1°, behind",    Degrees(300, 400, 40, 39.9, 40, 35), cvBehindStation, true},
      {"sight lines parallel the other way",    Degrees(300, 400, 135, 135, 40, 35), cvWeakGeometry,  false},
      {"station 1 at the launch point",         Degrees(0, 400, 30, 20, 40, 35),     cvNoCheck,       false},
      {"station 2 at the launch point",         Degrees(300, 0, 30, 20, 40, 35),     cvNoCheck,       false},
      {"negative distance",                     Degrees(-300, 400, 30, 20, 40, 35),  cvNoCheck,       false},
      {"zero elevation (no answer)",            Degrees(300, 400, 30, 20, 0, 35),    cvNoCheck,       true},
      {"elevation 4.9° (near the horizon)",     Degrees(300, 400, 30, 20, 4.9, 35),  cvNoCheck,       true},
      {"elevation 85.1° (near the zenith)",     Degrees(300, 400, 30, 20, 40, 85.1), cvNoCheck,       true},
      {"elevation exactly 90°",                 Degrees(300, 400, 30, 20, 90, 35),   cvNoCheck,       true},
      {"negative elevation (sign slip)",        Degrees(300, 400, 30, 20, -40, 35),  cvBehindStation, true},
      {"elevation past the zenith",             Degrees(300, 400, 30, 20, 40, 100),  cvBehindStation, true},
      {"elevation below ground behind",         Degrees(300, 400, 30, 20, 220, 35),  cvBehindStation, true},
      // Outside 0° to 90° is behind-station however near to the horizon or the zenith.
      {"elevation just below the horizon",      Degrees(300, 400, 30, 20, -3, 35),   cvBehindStation, true},
      {"elevation just past the zenith",        Degrees(300, 400, 30, 20, 40, 93),   cvBehindStation, true},
      {"elevation on the horizon behind",       Degrees(300, 400, 30, 20, 180, 35),  cvBehindStation, true},
      {"foot behind station 1",                 reversed,                            cvBehindStation, true},
      {"a distance not a number",               {kNaN, 400, 0.5, 0.3, 0.7, 0.6},     cvNoCheck,       false},
      {"an angle infinite",                     {300, 400, 0.5, kInf, 0.7, 0.6},     cvNoCheck,       false},
      {"a station's height beyond double",      Degrees(1e308, 1.5e308, 30, 20, 60, 65), cvNoCheck,  false},
  };
  // clang-format on
  for (const auto& c : cases) {
    const TMeasurementCheck check = CheckMeasurement(c.input);
    EXPECT_EQ(check.verdict, c.verdict) << c.name << ": got " << VerdictName(check.verdict);
    EXPECT_EQ(check.sighting.has_value(), c.foot) << c.name;
    const bool closes = c.verdict == cvClosed || c.verdict == cvOpen;
    EXPECT_EQ(check.closurePercent.has_value(), closes) << c.name << ": a closure only with closed or open";
  }
  const TMeasurementCheck behind = CheckMeasurement(reversed);
  EXPECT_LT(behind.sighting->d1, 0);
  EXPECT_NEAR(behind.sighting->foot.x, 150, 1e-9) << "the same foot, on the far side of station 1";
  // 40° + 40.1° is 9.9° short of 90°; the crossing angle is reported even where the sighting is
  // withheld.
  EXPECT_NEAR(*CheckMeasurement(Degrees(300, 400, 40, 40.1, 40, 35)).crossingDegrees, 9.9, 1e-9);
}

TEST(MeasurementCheck, VerdictNamesAreTheBatchColumnWords) {
  EXPECT_STREQ(VerdictName(cvClosed), "closed");
  EXPECT_STREQ(VerdictName(cvOpen), "open");
  EXPECT_STREQ(VerdictName(cvWeakGeometry), "weak-geometry");
  EXPECT_STREQ(VerdictName(cvBehindStation), "behind-station");
  EXPECT_STREQ(VerdictName(cvNoCheck), "no-check");
}

TEST(MeasurementCheck, ClosureLimitIsInclusive) {
  // Exchanged elevations close to (d1² − d2²)/(d1² + d2²) = c for d1²/d2² = (1 + c)/(1 − c).
  // clang-format off
  const struct {
    const char* name;
    double ratio_squared;
    TCheckVerdict verdict;
  } cases[] = {
      {"9.99 %",  (1 + 0.0999) / (1 - 0.0999), cvClosed},
      {"10.01 %", (1 + 0.1001) / (1 - 0.1001), cvOpen},
  };
  // clang-format on
  for (const auto& c : cases) {
    // For c = 0.0999 the squared ratio is 1.0999 / 0.9001 = 1.222, so d1 = 221.1 against d2 = 200.
    // The sight lines cross at 90°, which keeps weak geometry out of the verdict.
    const double d2 = 200, d1 = d2 * std::sqrt(c.ratio_squared);
    // Foot (d2, d1): square to station 1 at (d2, 0) and to station 2 at (0, d1), θ1 = θ2 = 90°.
    const Flight f{d2, d1, d2, d1, 150};
    TAltitudeInput in = f.Readings();
    std::swap(in.P1, in.P2);
    const TMeasurementCheck check = CheckMeasurement(in);
    EXPECT_EQ(check.verdict, c.verdict) << c.name << ": " << *check.closurePercent;
  }
}

// The band's sensitivities against central differences of the answer's formula.
TEST(MeasurementCheck, BandAgreesWithFiniteDifferences) {
  const TAltitudeInput in = Degrees(300, 400, 30, 20, 40, 35);
  const auto height = [](TAltitudeInput x) { return *CheckMeasurement(x).height; };
  const double step = 1e-6;
  double sum = 0;
  // Only the four angles vary; the band treats the baselines as exact. The slopes are per radian,
  // so the error of 0.5° is converted before it multiplies them.
  for (double TAltitudeInput::*angle :
       {&TAltitudeInput::T1, &TAltitudeInput::T2, &TAltitudeInput::P1, &TAltitudeInput::P2}) {
    TAltitudeInput up = in, down = in;
    up.*angle += step;
    down.*angle -= step;
    const double slope = (height(up) - height(down)) / (2 * step);
    sum += slope * slope;
  }
  const double delta = static_cast<double>(Rad(0.5));
  const TMeasurementCheck check = CheckMeasurement(in);
  EXPECT_NEAR(*check.band.rss, std::sqrt(sum) * delta, 1e-6 * *check.band.rss);
  // In a linear formula the worst case is the sum of four magnitudes, which lies between their
  // root sum of squares and √4 = 2 times it, the latter when all four are equal.
  EXPECT_GE(*check.band.worst, *check.band.rss) << "four errors at once reach further than their RSS";
  EXPECT_LE(*check.band.worst, 2 * *check.band.rss);
  EXPECT_DOUBLE_EQ(check.reading_error_degrees, 0.5);
}

TEST(MeasurementCheck, BandScalesWithTheReadingError) {
  const TAltitudeInput in = Degrees(300, 400, 30, 20, 40, 35);
  const TMeasurementCheck half = CheckMeasurement(in, 0.5);
  const TMeasurementCheck two = CheckMeasurement(in, 2.0);
  const TMeasurementCheck negative = CheckMeasurement(in, -2.0);
  const TMeasurementCheck none = CheckMeasurement(in, 0.0);
  // The RSS band is linear in the reading error, and 2° is four times 0.5°.
  EXPECT_NEAR(*two.band.rss, 4 * *half.band.rss, 1e-9);
  EXPECT_GT(*two.band.worst, 4 * *half.band.worst) << "the formula is not linear over 2°";
  EXPECT_EQ(*negative.band.rss, *two.band.rss) << "the error's magnitude counts";
  EXPECT_EQ(negative.reading_error_degrees, 2.0);
  EXPECT_EQ(*none.band.rss, 0.0);
  EXPECT_EQ(*none.band.worst, 0.0);
}

// What counts is whether φ − δ or φ + δ leaves the open range from 0° to 90°: 0.4° − 0.5° does,
// 0.6° − 0.5° = 0.1° does not. The verdict plays no part, since a station at the launch point gets
// cvNoCheck and still has a band.
TEST(MeasurementCheck, NoBandWhereAReadingErrorReachesHorizonOrZenith) {
  // clang-format off
  const struct {
    const char* name;
    TAltitudeInput input;
    double delta;
    bool band;
  } cases[] = {
      {"φ 0.4°, δ 0.5°",               Degrees(300, 400, 30, 20, 0.4, 35), 0.5, false},
      {"φ 0.6°, δ 0.5°",               Degrees(300, 400, 30, 20, 0.6, 35), 0.5, true},
      {"φ 89.6°, δ 0.5°",              Degrees(300, 400, 30, 20, 40, 89.6), 0.5, false},
      {"φ 89.4°, δ 0.5°",              Degrees(300, 400, 30, 20, 40, 89.4), 0.5, true},
      {"φ 40°, δ 45° (wider than 90°)", Degrees(300, 400, 30, 20, 40, 35), 45, false},
      {"no height (φ = 0)",            Degrees(300, 400, 30, 20, 0, 35), 0.0, false},
      {"δ not a number",               Degrees(300, 400, 30, 20, 40, 35), std::nan(""), false},
      {"a station at the pad still has a band", Degrees(0, 400, 30, 20, 40, 35), 0.5, true},
  };
  // clang-format on
  for (const auto& c : cases) {
    const TMeasurementCheck check = CheckMeasurement(c.input, c.delta);
    EXPECT_EQ(check.band.rss.has_value(), c.band) << c.name;
    EXPECT_EQ(check.band.worst.has_value(), c.band) << c.name;
  }
}

// Readings off by up to ±δ at random (uniformly, as when read to the nearest mark): the
// band computed from the faulty readings must cover the true height's distance.
TEST(MeasurementCheck, MonteCarloBandCoversTheActualErrors) {
  for (const double delta_degrees : {0.5, 2.0}) {
    // Both generators start afresh for each δ, so the two rounds use the same flights.
    FlightSampler sampler(7);
    std::mt19937_64 errors(11);
    const double delta = static_cast<double>(Rad(delta_degrees));
    std::uniform_real_distribution<double> error(-delta, delta);
    int covered_rss = 0, covered_worst = 0, trials = 0;
    for (int i = 0; i < 20000; ++i) {
      const Flight f = sampler.Next();
      TAltitudeInput read = f.Readings();
      // The comma operator fixes the order of the draws, and they are made before the skip below,
      // so a skipped flight does not shift the errors of later ones.
      read.T1 += error(errors), read.T2 += error(errors), read.P1 += error(errors), read.P2 += error(errors);
      const TMeasurementCheck check = CheckMeasurement(read, delta_degrees);
      if (!check.band.rss) continue;  // δ reached the horizon or the zenith
      const double actual = std::fabs(*check.height - f.height);
      ++trials;
      covered_rss += actual <= *check.band.rss ? 1 : 0;
      covered_worst += actual <= *check.band.worst * (1 + 1e-9) ? 1 : 0;
    }
    // A uniform error within ±δ has a standard deviation of δ/√3, so in a linear formula the RSS
    // band reaches √3 ≈ 1.73 standard deviations. It is expected to miss some errors, hence a
    // floor of 90 % and not full cover.
    const double share = static_cast<double>(covered_rss) / trials;
    std::printf("δ %.1f°: RSS band covers %.2f %% of %d errors, worst case %d\n", delta_degrees, share * 100,
                trials, covered_worst);
    EXPECT_GT(trials, 19000);
    EXPECT_GE(share, 0.90) << "δ " << delta_degrees;
    if (delta_degrees <= 0.5) {
      EXPECT_EQ(covered_worst, trials) << "δ " << delta_degrees;
    } else {
      // Over ±2° the corners miss a few turning points of h inside the box (σ beyond 180°,
      // elevations below 10°, where ∂h/∂φ changes sign); seven in 20000 with this seed.
      EXPECT_GE(covered_worst, trials - trials / 1000) << "δ " << delta_degrees;
    }
  }
}

TEST(MeasurementCheck, LeavesTheFloatingPointUnitAsItFoundIt) {
  // Starts from a known state, because the flags are compared with 0 at the end and not with the
  // first snapshot. x87 exception flags stay set until cleared, so one snapshot after the three
  // calls shows a flag left by an earlier one.
  InitFloatingPointUnit();
  const test_support::FpuSnapshot before = test_support::TakeFpuSnapshot();
  CheckMeasurement(Degrees(100, 100, 135, 135, 45, 45));    // a negative factor: sqrt of < 0
  CheckMeasurement(Degrees(300, 400, 30, 20, 0, 35));       // 1/tan(0): a division by zero
  CheckMeasurement({1e300, 1e300, 0.5, 0.5, 1e-300, 0.5});  // overflow
  const test_support::FpuSnapshot after = test_support::TakeFpuSnapshot();
  EXPECT_EQ(after.control_word, before.control_word);
  EXPECT_EQ(after.exception_flags, 0);
}

}  // namespace
}  // namespace tsubasami
