// What a flight comes to, derived from the session each time it is asked: its status,
// its height and the figures behind it. Nothing here is stored.
//
// The first rule that applies gives the status:
//   kInvalid   the bib is on no roster line, the event is not the session's, or the
//              setup has a problem (session/session_problems.h)
//   rule       a station lost the track: kNoScore or kReflight, by the session's rule
//   kPending   a reading is not in yet
//   kInvalid   a reading is no number or out of its range (baseline: φ strictly between
//              0° and 90°), or the calculation gives no height (the calculator's own
//              outcomes: zero elevation, no solution, overflow), or a height of 10^12 m
//              or more
//   rule       two-line: the measurement check (calc/measurement_check.h, reading error
//              0.5°) does not say closed: open, weak geometry, behind a station, no check
//   kValid     the height counts
// A flight that the rule stops keeps its height for the record (`height`), never for the
// standings (`decimetres` is set for kValid only).
//
// Two-line: the height is the calculator's answer to L1 L2 θ1 θ2 φ1 φ2, to the last
// digit (RunCalculation). Baseline: session/baseline_height.h.
//   two-line 300 400, st.1 30/40, st.2 20/35 -> kValid "203.0", check closed 6.1 %
//   two-line 300 400, st.1 20/40, st.2 30/35 -> rule, kNotClosed, "203.0" (open 58.4 %)
//   baseline 200, φ 30 and 45                -> kValid "78.9", stations 57.7 and 100.0
//   station 2 lost, rule re-flight           -> kReflight, kLost, no height
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/convert_texts.h"
#include "calc/measurement_check.h"
#include "calc/outcome.h"
#include "session/session.h"

namespace tsubasami::session {

enum class FlightStatus { kPending, kValid, kNoScore, kReflight, kInvalid };

enum class FlightReason {
  kNone,
  kUnknownCompetitor,
  kUnknownEvent,
  kBadSetup,
  kLost,            // `lost` says which stations
  kReadingMissing,  // `reading` says the first one
  kBadReading,      // `reading` says which and why
  kNoHeight,        // `outcome` says why
  kOutOfRange,      // the height is beyond any flight
  kNotClosed,       // `check` says how
};

enum class ReadingKind { kTheta, kPhi };

// A reading of the flight: which station (0 or 1), which angle, and what is wrong with it.
struct ReadingPlace {
  std::size_t station = 0;
  ReadingKind kind = ReadingKind::kPhi;
  TextProblem problem = TextProblem::kNone;
  bool outside_quadrant = false;  // baseline: φ converted but not strictly inside 0°–90°
};

struct FlightResult {
  FlightStatus status = FlightStatus::kPending;
  FlightReason reason = FlightReason::kNone;
  std::array<bool, kStationCount> lost{};
  ReadingPlace reading = {};
  Outcome outcome = Outcome::kOk;
  std::optional<std::string> height = {};       // the height's text, whenever one was computed
  std::optional<std::int64_t> decimetres = {};  // with kValid: the height as the standings count it
  std::array<std::optional<double>, kStationCount> station_height{};  // metres
  std::optional<TMeasurementCheck> check = {};                        // two-line, with a height
  bool eye_height_added = false;                                      // baseline: an eye height is in the height

  bool Scores() const { return status == FlightStatus::kValid; }
};

// "pending", "valid", "no-score", "re-flight", "invalid"; the reasons "", "unknown-competitor",
// "unknown-event", "bad-setup", "lost", "reading-missing", "bad-reading", "no-height",
// "out-of-range", "not-closed": the names of the CSV exports.
const char* StatusName(FlightStatus status);
const char* ReasonName(FlightReason reason);

FlightResult EvaluateFlight(const Session& session, const Flight& flight);

// Every flight of the session, in order; the setup is read once.
std::vector<FlightResult> EvaluateFlights(const Session& session);

}  // namespace tsubasami::session
