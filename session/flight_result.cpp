/*
 * Derives a flight's status, height and supporting figures from the session. An Evaluator reads
 * the setup, roster and events once; Evaluate then passes each flight through checks in a fixed
 * order, and the first that fails settles the result. Flights that pass go to the two-line or the
 * baseline calculation, which fills in the height or a reason for having none. Compute finally
 * turns a height that nothing has stopped into a valid score. Evaluating a flight changes nothing
 * in the Evaluator, so flights don't affect one another.
 */
#include "session/flight_result.h"

#include <set>
#include <string_view>

#include "batch/row_calculation.h"
#include "calc/decimal_separator.h"
#include "calc/exceptions.h"
#include "calc/format_height.h"
#include "session/arithmetic_scope.h"
#include "session/baseline_height.h"
#include "session/number_text.h"
#include "session/reading_conversion.h"
#include "session/session_problems.h"

namespace tsubasami::session {
namespace {

// True for empty text too; only spaces count as blank, so a tab is content and goes on to the
// conversion.
bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The session's setup read once for all its flights.
class Evaluator {
 public:
  explicit Evaluator(const Session& session);
  FlightResult Evaluate(const Flight& flight) const;

 private:
  void Compute(const Flight& flight, FlightResult& result) const;
  void TwoLine(const Flight& flight, FlightResult& result) const;
  void Baseline(const Flight& flight, FlightResult& result) const;
  bool ConvertBaselineReadings(const Flight& flight, BaselineReadings& readings, FlightResult& result) const;
  void ApplyRule(FlightResult& result, FlightReason reason) const;

  // Held by reference, and the two sets below hold views of its texts, so the session must outlive
  // the evaluator and keep its roster and events unchanged meanwhile.
  const Session& session_;
  // Set up before the constructor's body runs, so the setup's lengths are converted under the same
  // arithmetic as the flights, and kept until the evaluator goes.
  const ArithmeticScope arithmetic_;
  bool setup_sound_ = false;
  std::set<std::string_view> bibs_;
  std::set<std::string_view> events_;
  BaselineReadings baseline_;  // the baseline and eye heights; elevations per flight
  std::string l1_, l2_;        // in the user's form, for the calculator
};

Evaluator::Evaluator(const Session& session) : session_(session) {
  setup_sound_ = FindSetupProblems(session.setup).empty();
  for (const Competitor& competitor : session.roster) bibs_.insert(competitor.bib);
  for (const Event& event : session.events) events_.insert(event.name);
  // The lengths stay unconverted here. Evaluate tests the same flag and returns before any
  // calculation could use them.
  if (!setup_sound_) return;
  const Setup& setup = session.setup;
  const char separator = DecimalSeparator();
  l1_ = FileToLocale(setup.l1, separator);
  l2_ = FileToLocale(setup.l2, separator);
  if (setup.method != Method::kBaseline) return;
  baseline_.baseline = ConvertLength(arithmetic_.Scope(), setup.baseline).metres;
  for (std::size_t i = 0; i < kStationCount; ++i) {
    if (!setup.eye_height[i].empty())
      baseline_.eye_height[i] = ConvertLength(arithmetic_.Scope(), setup.eye_height[i]).metres;
  }
}

void Evaluator::ApplyRule(FlightResult& result, FlightReason reason) const {
  result.reason = reason;
  result.status = session_.setup.rule == LostRule::kReflight ? FlightStatus::kReflight : FlightStatus::kNoScore;
}

FlightResult Evaluator::Evaluate(const Flight& flight) const {
  FlightResult result;
  const auto invalid = [&result](FlightReason reason) {
    result.status = FlightStatus::kInvalid;
    result.reason = reason;
    return result;
  };
  if (!bibs_.contains(flight.bib)) return invalid(FlightReason::kUnknownCompetitor);
  if (!events_.contains(flight.event)) return invalid(FlightReason::kUnknownEvent);
  // Comes after the bib and event checks, so a flight with an unknown bib reports that even when
  // the setup is bad as well.
  if (!setup_sound_) return invalid(FlightReason::kBadSetup);
  for (std::size_t i = 0; i < kStationCount; ++i) result.lost[i] = flight.stations[i].lost;
  // Must precede the search for missing readings: a station that lost the track may have blank
  // angles, and the flight would otherwise wait as pending instead of ending by the rule.
  if (result.lost[0] || result.lost[1]) return ApplyRule(result, FlightReason::kLost), result;
  const bool two_line = session_.setup.method == Method::kTwoLine;
  for (std::size_t i = 0; i < kStationCount; ++i) {
    const StationReading& reading = flight.stations[i];
    // The baseline method doesn't use θ, so a blank one holds up two-line flights only. Where both
    // angles of a station are blank, θ is the one reported.
    const bool theta_missing = two_line && Blank(reading.theta);
    if (theta_missing || Blank(reading.phi)) {
      result.reading = {i, theta_missing ? ReadingKind::kTheta : ReadingKind::kPhi, TextProblem::kEmpty};
      result.reason = FlightReason::kReadingMissing;
      return result;  // kPending
    }
  }
  Compute(flight, result);
  return result;
}

void Evaluator::Compute(const Flight& flight, FlightResult& result) const {
  if (session_.setup.method == Method::kTwoLine) {
    TwoLine(flight, result);
  } else {
    Baseline(flight, result);
  }
  // A status set by the calculation stands. Only a flight still pending, with a height, goes on to
  // be counted.
  if (result.status != FlightStatus::kPending || !result.height) return;
  if (const std::optional<std::int64_t> decimetres = DecimetresOf(*result.height)) {
    if (result.reason == FlightReason::kNone) {
      result.status = FlightStatus::kValid;
      result.decimetres = decimetres;
    }
    return;
  }
  // The height's text stays in the result, but without decimetres.
  result.status = FlightStatus::kInvalid;
  result.reason = FlightReason::kOutOfRange;
}

// The calculator's own answer, then its measurement check.
void Evaluator::TwoLine(const Flight& flight, FlightResult& result) const {
  const char separator = DecimalSeparator();
  const std::string t1 = FileToLocale(flight.stations[0].theta, separator);
  const std::string p1 = FileToLocale(flight.stations[0].phi, separator);
  const std::string t2 = FileToLocale(flight.stations[1].theta, separator);
  const std::string p2 = FileToLocale(flight.stations[1].phi, separator);
  const TCalcTexts texts{l1_, l2_, t1, t2, p1, p2};
  const batch::RowResult row = batch::CalculateRow(arithmetic_.Scope(), texts);
  if (row.outcome == Outcome::kBadInput) {
    const TextConversion& conversion = row.reply.conversion;
    // Boxes 2 to 5 are θ1 θ2 φ1 φ2; the distances were checked with the setup.
    const std::size_t box = conversion.box < kBoxCount ? conversion.box : 2;
    // Box 3 gives station index 1 and θ; box 4 gives index 0 and φ.
    result.reading = {(box - 2) % 2, box < 4 ? ReadingKind::kTheta : ReadingKind::kPhi, conversion.problem};
    result.status = FlightStatus::kInvalid;
    result.reason = FlightReason::kBadReading;
    return;
  }
  if (row.outcome != Outcome::kOk) {
    result.status = FlightStatus::kInvalid;
    result.reason = FlightReason::kNoHeight;
    result.outcome = row.outcome;
    return;
  }
  result.height = row.reply.text;
  // Uses the numbers the calculation itself converted, so the check judges exactly the readings
  // behind the height.
  result.check = CheckMeasurement(row.reply.conversion.values);
  if (result.check->sighting) {
    result.station_height[0] = result.check->sighting->h1;
    result.station_height[1] = result.check->sighting->h2;
  }
  // The height is already stored and stays for the record, while the status set here makes Compute
  // return before it sets decimetres.
  if (result.check->verdict != cvClosed) ApplyRule(result, FlightReason::kNotClosed);
}

bool Evaluator::ConvertBaselineReadings(const Flight& flight, BaselineReadings& readings,
                                        FlightResult& result) const {
  for (std::size_t i = 0; i < kStationCount; ++i) {
    const ConvertedElevation phi = ConvertElevation(arithmetic_.Scope(), flight.stations[i].phi);
    if (phi.problem != TextProblem::kNone || !phi.inside_quadrant) {
      // The last field is true only when the text converted without a problem, which tells an
      // angle outside the quadrant from unreadable text.
      result.reading = {i, ReadingKind::kPhi, phi.problem, phi.problem == TextProblem::kNone};
      result.status = FlightStatus::kInvalid;
      result.reason = FlightReason::kBadReading;
      return false;
    }
    readings.elevation[i] = phi.radians;
  }
  return true;
}

void Evaluator::Baseline(const Flight& flight, FlightResult& result) const {
  // A copy, because the stored baseline and eye heights serve every flight while the elevations
  // belong to this one.
  BaselineReadings readings = baseline_;
  if (!ConvertBaselineReadings(flight, readings, result)) return;
  try {
    const BaselineHeights heights = BaselineHeightsOf(arithmetic_.Scope(), readings);
    result.station_height = {heights.station[0], heights.station[1]};
    result.height = FormatHeight(arithmetic_.Scope(), heights.mean);
    // One station with an eye height is enough, since the mean then contains it.
    result.eye_height_added = readings.eye_height[0].has_value() || readings.eye_height[1].has_value();
  } catch (const EOverflow&) {
    // The arithmetic scope lives on for the next flights, so the flags are cleared now and not
    // left until it ends.
    ClearPendingFlags();
    result.status = FlightStatus::kInvalid;
    result.reason = FlightReason::kNoHeight;
    result.outcome = Outcome::kOverflow;
  }
}

}  // namespace

const char* StatusName(FlightStatus status) {
  switch (status) {
    case FlightStatus::kPending: return "pending";
    case FlightStatus::kValid: return "valid";
    case FlightStatus::kNoScore: return "no-score";
    case FlightStatus::kReflight: return "re-flight";
    case FlightStatus::kInvalid: return "invalid";
  }
  // Reached only by a value outside the enumeration.
  return "invalid";
}

const char* ReasonName(FlightReason reason) {
  switch (reason) {
    case FlightReason::kNone: return "";
    case FlightReason::kUnknownCompetitor: return "unknown-competitor";
    case FlightReason::kUnknownEvent: return "unknown-event";
    case FlightReason::kBadSetup: return "bad-setup";
    case FlightReason::kLost: return "lost";
    case FlightReason::kReadingMissing: return "reading-missing";
    case FlightReason::kBadReading: return "bad-reading";
    case FlightReason::kNoHeight: return "no-height";
    case FlightReason::kOutOfRange: return "out-of-range";
    case FlightReason::kNotClosed: return "not-closed";
  }
  return "";
}

// Reads the whole setup, roster and event list for a single flight; for many flights
// EvaluateFlights does that work once.
FlightResult EvaluateFlight(const Session& session, const Flight& flight) {
  const Evaluator evaluator(session);
  return evaluator.Evaluate(flight);
}

std::vector<FlightResult> EvaluateFlights(const Session& session) {
  const Evaluator evaluator(session);
  std::vector<FlightResult> results;
  results.reserve(session.flights.size());
  for (const Flight& flight : session.flights) results.push_back(evaluator.Evaluate(flight));
  return results;
}

}  // namespace tsubasami::session
