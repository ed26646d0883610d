// DegreesToRadians and CalcAltitude: exact radians by their definition, only the outcomes
// altitude.h promises, symmetry between the stations, a height close to the formula's where it is
// well conditioned, and the x87 state each call leaves behind. CheckMeasurement beside them:
// the x87 state untouched, and figures that agree with its verdict.
//
// Input: L1 and L2 as 8-byte doubles, then the four angles T1, T2, P1, P2 in degrees
// as 10-byte extended values (little-endian; missing bytes are zero).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "calc/altitude.h"
#include "calc/exceptions.h"
#include "calc/math_functions.h"
#include "calc/measurement_check.h"
#include "fuzz/altitude_reference.h"
#include "fuzz/domain_report_counter.h"
#include "fuzz/fpu_probe.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/exact_values.h"

namespace tsubasami::fuzz {
namespace {

using test_support::HexText;

// The constants of the angle conversion, written out from their definitions: 1/180
// rounded to extended, and pi rounded to double.
constexpr long double kOneOver180 = 0xB60B60B60B60B60Bp-71L;
// Kept as long double so that multiplying by it is done in extended precision.
constexpr long double kPiDouble = 0x1.921FB54442D18p+1L;

struct Reading {
  double l1 = 0.0, l2 = 0.0;
  long double degrees[4] = {};  // T1, T2, P1, P2
};

// A valid, finite extended value from 10 bytes (the integer bit made to agree with the
// exponent); nothing for infinities and NaNs, which no text converts to.
std::optional<long double> ExtendedFrom(const std::uint8_t* bytes) {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_exponent, bytes + 8, 2);
  // The low 15 bits are the exponent and the top bit is the sign. An exponent of all ones marks
  // infinities and NaNs.
  if ((sign_exponent & 0x7FFF) == 0x7FFF) return std::nullopt;
  const std::uint64_t integer_bit = 1ULL << 63;
  // The extended format stores its leading bit explicitly. Exponent 0 needs it clear, for zeros
  // and denormals, and other exponents need it set. An exponent field of 0x3FFF with a significand
  // of 0 thus becomes 1.0.
  significand = (sign_exponent & 0x7FFF) == 0 ? significand & ~integer_bit : significand | integer_bit;
  long double value = 0.0L;
  std::memcpy(&value, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &sign_exponent, 2);
  return value;
}

// The 56 bytes are two doubles of 8 and four angles of 10. A shorter input is filled up with
// zeros, and bytes past the 56th are ignored.
std::optional<Reading> ReadInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[56] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  Reading r;
  std::memcpy(&r.l1, bytes, 8);
  std::memcpy(&r.l2, bytes + 8, 8);
  if (!std::isfinite(r.l1) || !std::isfinite(r.l2)) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    // The angles start at offsets 16, 26, 36 and 46.
    const std::optional<long double> degrees = ExtendedFrom(bytes + 16 + 10 * i);
    if (!degrees) return std::nullopt;
    r.degrees[i] = *degrees;
  }
  return r;
}

// Radians by the definition; nothing when the result leaves the double range.
std::optional<double> ExpectedRadians(long double degrees) {
  // The order of the two products matters: each rounds to extended, and the cast below rounds once
  // more to double. Grouping the constants first could change the last bit, which CheckedRadians
  // would report.
  const long double product = (degrees * kOneOver180) * kPiDouble;
  const double rounded = static_cast<double>(product);
  LeaveToComputationWord();
  if (std::isinf(rounded)) return std::nullopt;
  return rounded;
}

// Works out the expected value before entering the control word, so that the reference arithmetic
// is not part of the measured state. Returns nothing when the conversion overflows as expected,
// which is a valid result and not a failure.
std::optional<double> CheckedRadians(long double degrees) {
  const std::optional<double> expected = ExpectedRadians(degrees);
  std::optional<double> radians;
  EnterControlWord(kComputationControlWord);
  try {
    radians = DegreesToRadians(Extended(degrees));
  } catch (const EOverflow&) {
  }
  // Taken straight after the call, before LeaveToComputationWord and the building of texts can
  // disturb the state to be checked.
  const FpuSnapshot after = TakeFpuSnapshot();
  LeaveToComputationWord();
  const std::string what = HexText(degrees) + " degrees -> " + (radians ? HexText(*radians) : "EOverflow");
  REQUIRE(after.control_word == kComputationControlWord && (after.exception_flags & kFaultFlags) == 0,
          what + " left " + DescribeFpuSnapshot(after));
  REQUIRE(radians.has_value() == expected.has_value(), what);
  // Compares bits, not values, so that a wrong last digit or a -0 in place of 0 counts as a
  // difference.
  REQUIRE(!radians || std::memcmp(&*radians, &*expected, sizeof(double)) == 0,
          what + ", expected " + HexText(*expected));
  return radians;
}

// One call of CalcAltitude as seen from outside. When overflow is set, result still holds its
// initial value and says nothing.
struct AltitudeRun {
  bool overflow = false;
  TAltitudeResult result;
  int reports = 0;
};

std::string Describe(const TAltitudeInput& in) {
  return "L1 " + HexText(in.L1) + " L2 " + HexText(in.L2) + " T1 " + HexText(in.T1) + " T2 " + HexText(in.T2) +
         " P1 " + HexText(in.P1) + " P2 " + HexText(in.P2);
}

AltitudeRun RunAltitude(const TAltitudeInput& in) {
  AltitudeRun run;
  // The counter is global and shared by all runs, so it has to start from 0 before each call to
  // give the reports of this call alone.
  g_domain_reports = 0;
  EnterControlWord(kComputationControlWord);
  try {
    run.result = CalcAltitude(in);
  } catch (const EOverflow&) {
    run.overflow = true;
  }
  const FpuSnapshot after = TakeFpuSnapshot();
  LeaveToComputationWord();
  run.reports = g_domain_reports;
  REQUIRE(after.control_word == kComputationControlWord && (after.exception_flags & kFaultFlags) == 0,
          Describe(in) + " left " + DescribeFpuSnapshot(after));
  return run;
}

// Two overflows are equal whatever else they hold, because they have no result to compare.
// Otherwise the outcome, the number of reports and the bits of the height must all match.
bool SameRun(const AltitudeRun& a, const AltitudeRun& b) {
  if (a.overflow || b.overflow) return a.overflow == b.overflow;
  return a.result.outcome == b.result.outcome && a.reports == b.reports &&
         std::memcmp(&a.result.height, &b.result.height, sizeof(double)) == 0;
}

void CheckOutcome(const TAltitudeInput& in, const AltitudeRun& run) {
  const std::string what = Describe(in);
  REQUIRE(run.reports <= 1, what + ": more than one domain report");
  // A domain report may only go with coNoSolution, never with a height, a zero elevation or an
  // overflow.
  REQUIRE(run.reports == 0 || (!run.overflow && run.result.outcome == coNoSolution), what);
  // A zero elevation takes precedence over everything else, even where the distances would
  // overflow. The comparison also matches -0.
  if (in.P1 == 0.0 || in.P2 == 0.0) {
    REQUIRE(!run.overflow && run.result.outcome == coZeroElevation, what);
    return;
  }
  // With both elevations nonzero an overflow is an allowed ending and has no outcome to look at.
  if (run.overflow) return;
  const TCalcOutcome outcome = run.result.outcome;
  REQUIRE(outcome == coResult || outcome == coNoSolution, what);
  if (outcome == coResult) {
    // signbit also turns away -0, which a test for height >= 0 would let through.
    REQUIRE(std::isfinite(run.result.height) && !std::signbit(run.result.height),
            what + " -> " + HexText(run.result.height));
  }
}

// Only inputs for which ReferenceHeight gives a value are compared. For those an overflow or a
// missing height is a failure too, and the allowed difference grows with the height, as the
// tolerance is relative.
void CheckAgainstReference(const TAltitudeInput& in, const AltitudeRun& run) {
  const std::optional<long double> reference = ReferenceHeight(in);
  if (!reference) return;
  const std::string what = Describe(in) + " -> " + (run.overflow ? "EOverflow" : HexText(run.result.height)) +
                           ", formula " + HexText(*reference);
  REQUIRE(!run.overflow && run.result.outcome == coResult, what);
  REQUIRE(std::fabs(run.result.height - *reference) <= kReferenceTolerance * *reference, what);
}

// The check's figures as its verdict promises them.
void CheckVerdictFigures(const TAltitudeInput& in, const TMeasurementCheck& check) {
  const std::string what = Describe(in) + " -> " + VerdictName(check.verdict);
  const bool closes = check.verdict == cvClosed || check.verdict == cvOpen;
  // The closure has to be there for cvClosed and cvOpen and absent for every other verdict, so the
  // tests below may read it whenever closes is true.
  REQUIRE(check.closurePercent.has_value() == closes, what);
  // For heights that are not negative, |h1 - h2| / (h1 + h2) cannot pass 100 %: 0 and 50 give 50 /
  // 50, the largest value.
  REQUIRE(!closes || (*check.closurePercent >= 0 && *check.closurePercent <= 100), what + " closure");
  // A closure exactly at the limit belongs to cvClosed.
  REQUIRE(!closes || (*check.closurePercent <= kClosureLimitPercent) == (check.verdict == cvClosed), what);
  REQUIRE(check.verdict != cvWeakGeometry || !check.sighting, what + " with a foot");
  // The foot has to lie in front of both stations; a distance of 0 or less does not go with these
  // verdicts.
  REQUIRE(!closes || (check.sighting && check.sighting->d1 > 0 && check.sighting->d2 > 0), what + " distances");
  // Either band may be missing, but a figure that is given must not be negative. A NaN fails here
  // as well, since it compares false.
  REQUIRE(!check.band.rss || *check.band.rss >= 0, what + " band");
  REQUIRE(!check.band.worst || *check.band.worst >= 0, what + " worst band");
}

void CheckTheCheck(const TAltitudeInput& in, double reading_error) {
  EnterControlWord(kComputationControlWord);
  const TMeasurementCheck check = CheckMeasurement(in, reading_error);
  const FpuSnapshot after = TakeFpuSnapshot();
  LeaveToComputationWord();
  // Stricter than for the calculation, where kFaultFlags is tested: here the mask is
  // kAllExceptionFlags, so the check has to leave none of those flags raised.
  REQUIRE(after.control_word == kComputationControlWord && (after.exception_flags & kAllExceptionFlags) == 0,
          Describe(in) + ": the check left " + DescribeFpuSnapshot(after));
  CheckVerdictFigures(in, check);
}

// Runs the same input three times: as given, with the stations exchanged and with both distances
// negated. The last two must repeat the first bit for bit, including the number of domain reports,
// so comparing the first run with the reference is enough for all three.
void CheckAltitude(const TAltitudeInput& in) {
  const AltitudeRun run = RunAltitude(in);
  CheckOutcome(in, run);
  // Every pair has to be exchanged together; swapping only the distances would describe another
  // measurement.
  const TAltitudeInput swapped{in.L2, in.L1, in.T2, in.T1, in.P2, in.P1};
  REQUIRE(SameRun(RunAltitude(swapped), run), Describe(in) + ": swapping the stations changes the outcome");
  const TAltitudeInput mirrored{-in.L1, -in.L2, in.T1, in.T2, in.P1, in.P2};
  REQUIRE(SameRun(RunAltitude(mirrored), run), Describe(in) + ": negating the distances changes the outcome");
  CheckAgainstReference(in, run);
}

}  // namespace
}  // namespace tsubasami::fuzz

// libFuzzer calls this once before the first input, so the domain reports are being counted by the
// time RunAltitude reads the counter.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tsubasami::fuzz::CountDomainReports();
  return 0;
}

// Decodes the bytes, converts the angles under test and feeds the radians to both checks. Inputs
// with an infinite or NaN value end early, as do angles whose conversion overflows, since no
// calculation could follow.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tsubasami::fuzz;
  const std::optional<Reading> reading = ReadInput(data, size);
  if (!reading) return 0;
  double radians[4];
  for (int i = 0; i < 4; ++i) {
    const std::optional<double> converted = CheckedRadians(reading->degrees[i]);
    if (!converted) return 0;
    radians[i] = *converted;
  }
  const tsubasami::TAltitudeInput input{reading->l1, reading->l2, radians[0], radians[1], radians[2], radians[3]};
  CheckAltitude(input);
  // The reading error is taken from the input itself, as T1 - T2 in degrees, so no extra bytes are
  // needed. Angles of 45 and 44.5 give 0.5; the difference may also be zero or negative, which
  // CheckMeasurement has to bear.
  CheckTheCheck(input, static_cast<double>(reading->degrees[0] - reading->degrees[1]));
  return 0;
}
