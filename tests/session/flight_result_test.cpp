// A flight's status, reason and height, derived from the session by its rules.
#include <gtest/gtest.h>

#include <string>

#include "calc/decimal_separator.h"
#include "calc/run_calculation.h"
#include "session/flight_result.h"
#include "tests/session/session_fixture.h"

namespace tsubasami::session {
namespace {

using testing::FlightOf;
using testing::Lost;
using testing::Read;
using testing::ReadPhi;

// One row of the rules' table. An empty height means that no height text may come back, not that
// the check is skipped. A height can stand beside a status other than kValid: a flight that did
// not close keeps its figure and is still not scored.
struct FlightCase {
  const char* name;
  Session session;
  Flight flight;
  FlightStatus status;
  FlightReason reason;
  std::optional<std::string> height;
};

// Several rows pin down which rule wins. In "lost beats missing" station 1 is lost and station 2
// has empty texts, and the reason has to be kLost, not kReadingMissing. The methods also differ on
// an elevation of 0: two-line reports kNoHeight, while the baseline method calls it a bad reading,
// as it does 90°. The baseline rows with θ texts "x" and "" show that θ is not looked at there.
TEST(FlightResult, FollowsTheRulesInTheirOrder) {
  const Session two = testing::TwoLineSession(LostRule::kNoScore);
  // The same session under the other rule, so a flight that is open or lost turns from kNoScore to
  // kReflight while its reason and height stay as they were.
  const Session two_reflight = testing::TwoLineSession(LostRule::kReflight);
  const Session base = testing::BaselineSession(LostRule::kReflight);
  Session bad_setup = two;
  // Changes a copy, so the other rows still run on a sound setup. The flight in that row is the
  // one that closes in the first row, which leaves the distance as the one possible cause.
  bad_setup.setup.l1 = "x";
  // clang-format off
  const FlightCase cases[] = {
      {"closed",               two, FlightOf("1", Read("30", "40"), Read("20", "35")), FlightStatus::kValid,   FlightReason::kNone, "203.0"},
      {"open: θ exchanged",    two, FlightOf("1", Read("20", "40"), Read("30", "35")), FlightStatus::kNoScore, FlightReason::kNotClosed, "203.0"},
      {"open, re-flight rule", two_reflight, FlightOf("1", Read("20", "40"), Read("30", "35")), FlightStatus::kReflight, FlightReason::kNotClosed, "203.0"},
      {"weak geometry",        two, FlightOf("1", Read("45", "45"), Read("45", "45")), FlightStatus::kNoScore, FlightReason::kNotClosed, "250.0"},
      {"station 2 lost",       two, FlightOf("1", Read("30", "40"), Lost()),           FlightStatus::kNoScore, FlightReason::kLost, std::nullopt},
      {"lost beats missing",   two_reflight, FlightOf("1", Lost(), Read("", "")),      FlightStatus::kReflight, FlightReason::kLost, std::nullopt},
      {"θ2 not in yet",        two, FlightOf("1", Read("30", "40"), Read(" ", "35")),  FlightStatus::kPending, FlightReason::kReadingMissing, std::nullopt},
      {"φ1 no number",         two, FlightOf("1", Read("30", "4O"), Read("20", "35")), FlightStatus::kInvalid, FlightReason::kBadReading, std::nullopt},
      {"zero elevation",       two, FlightOf("1", Read("30", "0"), Read("20", "35")),  FlightStatus::kInvalid, FlightReason::kNoHeight, std::nullopt},
      {"unknown bib",          two, FlightOf("9", Read("30", "40"), Read("20", "35")), FlightStatus::kInvalid, FlightReason::kUnknownCompetitor, std::nullopt},
      {"unknown event",        two, FlightOf("1", Read("30", "40"), Read("20", "35"), 1, "目標"), FlightStatus::kInvalid, FlightReason::kUnknownEvent, std::nullopt},
      {"bad setup",            bad_setup, FlightOf("1", Read("30", "40"), Read("20", "35")), FlightStatus::kInvalid, FlightReason::kBadSetup, std::nullopt},
      {"baseline",             base, FlightOf("1", ReadPhi("30"), ReadPhi("45")),      FlightStatus::kValid,   FlightReason::kNone, "78.9"},
      {"baseline ignores θ",   base, FlightOf("1", Read("x", "30"), Read("", "45")),   FlightStatus::kValid,   FlightReason::kNone, "78.9"},
      {"baseline 90°",         base, FlightOf("1", ReadPhi("90"), ReadPhi("45")),      FlightStatus::kInvalid, FlightReason::kBadReading, std::nullopt},
      {"baseline 0°",          base, FlightOf("1", ReadPhi("45"), ReadPhi("0")),       FlightStatus::kInvalid, FlightReason::kBadReading, std::nullopt},
      {"baseline lost",        base, FlightOf("1", ReadPhi("30"), Lost()),             FlightStatus::kReflight, FlightReason::kLost, std::nullopt},
  };
  // clang-format on
  for (const FlightCase& c : cases) {
    const FlightResult result = EvaluateFlight(c.session, c.flight);
    // Statuses and reasons are compared through their names, so a failure prints words instead of
    // enumerator numbers.
    EXPECT_STREQ(StatusName(result.status), StatusName(c.status)) << c.name;
    EXPECT_STREQ(ReasonName(result.reason), ReasonName(c.reason)) << c.name;
    EXPECT_EQ(result.height, c.height) << c.name;
    // The decimetres go with a valid status, not with a height: the exchanged θ row has the height
    // 203.0 and must still have no decimetres.
    EXPECT_EQ(result.decimetres.has_value(), c.status == FlightStatus::kValid) << c.name;
  }
}

// Ties the session's two-line height to the calculator's reply, text against text, so a difference
// in rounding or formatting shows up as well. The distances 300 and 400 passed below have to match
// those of the fixture's session.
TEST(FlightResult, TwoLineHeightIsTheCalculatorsAnswer) {
  const Session s = testing::TwoLineSession();
  // A row holds θ1, φ1, θ2, φ2. The last one writes its numbers with exponents, which both ways
  // have to read alike.
  const char* readings[][4] = {{"30", "40", "20", "35"},
                               {"41.6335", "39.7081", "56.3099", "54.2042"},
                               {"12.5", "60.25", "33.75", "48.5"},
                               {"1e1", "3.5e1", "2.5E1", "40"}};
  for (const auto& r : readings) {
    const FlightResult result = EvaluateFlight(s, FlightOf("1", Read(r[0], r[1]), Read(r[2], r[3])));
    // The calculator takes both θ before both φ, while Read takes one station's θ and φ; hence the
    // indices 0, 2, 1, 3. The first row becomes 300, 400, 30, 20, 40, 35.
    const TCalcReply reply = RunCalculation({"300", "400", r[0], r[2], r[1], r[3]});
    // Stops the test before the dereference below, which needs a height to be there.
    ASSERT_TRUE(result.height.has_value()) << r[0];
    EXPECT_EQ(*result.height, reply.text) << r[0];
  }
}

TEST(FlightResult, ReadsTheFileFormWhateverTheLocalesSeparator) {
  const Session s = testing::TwoLineSession();
  const Flight flight = FlightOf("1", Read("30.5", "40"), Read("20", "35.25"));
  const FlightResult point = EvaluateFlight(s, flight);
  // The separator outlives this test, so the two evaluations under ',' are stored first and '.' is
  // set again before the checks.
  SetDecimalSeparator(',');
  const FlightResult comma = EvaluateFlight(s, flight);
  // A comma is refused even while the comma is the separator in force: session texts use the
  // point.
  const FlightResult wrong = EvaluateFlight(s, FlightOf("1", Read("30,5", "40"), Read("20", "35")));
  SetDecimalSeparator('.');
  EXPECT_EQ(point.height, comma.height);
  EXPECT_EQ(point.status, FlightStatus::kValid);
  EXPECT_EQ(wrong.reason, FlightReason::kBadReading);
}

// Stations count from 0 here, so φ2 is reported as station 1. The second flight puts 1e400, beyond
// the range of a double, into θ1 and expects station 0 and kTheta.
TEST(FlightResult, SaysWhichReadingIsWrong) {
  const Session two = testing::TwoLineSession();
  const FlightResult result = EvaluateFlight(two, FlightOf("1", Read("30", "40"), Read("20", "abc")));
  EXPECT_EQ(result.reading.station, 1u);
  EXPECT_EQ(result.reading.kind, ReadingKind::kPhi);
  EXPECT_EQ(result.reading.problem, TextProblem::kNotANumber);
  const FlightResult theta = EvaluateFlight(two, FlightOf("1", Read("1e400", "40"), Read("20", "35")));
  EXPECT_EQ(theta.reading.station, 0u);
  EXPECT_EQ(theta.reading.kind, ReadingKind::kTheta);
}

// The height shows that the eye height went in once: 100·tan 30° + 1.5 = 59.235, written 59.2. The
// same readings without an eye height must leave the flag off.
TEST(FlightResult, BaselineSaysWhenAnEyeHeightIsInTheHeight) {
  Session s = testing::BaselineSession();
  s.setup.eye_height = {"1.5", "1.5"};
  const FlightResult result = EvaluateFlight(s, FlightOf("1", ReadPhi("30"), ReadPhi("30")));
  EXPECT_TRUE(result.eye_height_added);
  EXPECT_EQ(result.height, "59.2");
  EXPECT_FALSE(
      EvaluateFlight(testing::BaselineSession(), FlightOf("1", ReadPhi("30"), ReadPhi("30"))).eye_height_added);
}

}  // namespace
}  // namespace tsubasami::session
