// The standings: best valid flight, ranks with ties, lost tracks and re-flights, target
// events and team totals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/flight_result.h"
#include "session/standings.h"
#include "tests/session/session_fixture.h"

namespace tsubasami::session {
namespace {

using testing::FlightOf;
using testing::Lost;
using testing::ReadPhi;

// Baseline 200 m: a flight with φ = atan(h/100) at both stations has height h; these
// elevations give the heights named.
const char* const k100m = "45";  // 100.0
const char* const k57m = "30";   // 57.7
const char* const k173m = "60";  // 173.2
// The same angle spelt differently, so that a tie has to come from the height and not from equal
// texts.
const char* const k100mAlso = "45.0";

// What a test expects of one competitor. The result is in decimetres, and rank and result are both
// empty for a competitor without a valid flight.
struct Line {
  std::string bib;
  std::optional<std::size_t> rank;
  std::optional<std::int64_t> result;
};

// Keeps the order of the standings and turns each roster index into its bib, so that the expected
// lines can be written by bib.
std::vector<Line> Lines(const Session& s, const EventStandings& standings) {
  std::vector<Line> lines;
  for (const CompetitorStanding& c : standings.competitors)
    lines.push_back({s.roster[c.competitor].bib, c.rank, c.result});
  return lines;
}

void ExpectLines(const std::vector<Line>& got, const std::vector<Line>& expected) {
  // The assertion leaves this helper only, not the calling test; it keeps the loop from reading
  // past the shorter list.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].bib, expected[i].bib) << "line " << i;
    EXPECT_EQ(got[i].rank, expected[i].rank) << "line " << i;
    EXPECT_EQ(got[i].result, expected[i].result) << "line " << i;
  }
}

// Flights are evaluated first, as the standings are computed from the results and not from the raw
// angles.
std::vector<EventStandings> StandingsOf(const Session& s) { return ComputeStandings(s, EvaluateFlights(s)); }

TEST(Standings, TiesShareARankAndTheNextRankSkips) {
  Session s = testing::BaselineSession();
  s.flights = {FlightOf("1", ReadPhi(k100m), ReadPhi(k100m)), FlightOf("2", ReadPhi(k57m), ReadPhi(k57m)),
               FlightOf("3", ReadPhi(k100mAlso), ReadPhi(k100m)), FlightOf("4", ReadPhi(k173m), ReadPhi(k173m))};
  const std::vector<EventStandings> standings = StandingsOf(s);
  ASSERT_EQ(standings.size(), 1u);
  // Bibs 1 and 3 share rank 2 and use up two places, so bib 2 gets rank 4. The tied pair stands in
  // roster order.
  ExpectLines(Lines(s, standings[0]), {{"4", 1, 1732}, {"1", 2, 1000}, {"3", 2, 1000}, {"2", 4, 577}});
}

TEST(Standings, HeightsThatReadTheSameAreTied) {
  // 100·tan 45.0001° = 100.00035 and 100·tan 45° = 100: both read 100.0.
  Session s = testing::BaselineSession();
  s.flights = {FlightOf("1", ReadPhi("45.0001"), ReadPhi("45.0001")),
               FlightOf("2", ReadPhi(k100m), ReadPhi(k100m))};
  const std::vector<EventStandings> standings = StandingsOf(s);
  EXPECT_EQ(standings[0].competitors[0].rank, 1u);
  EXPECT_EQ(standings[0].competitors[1].rank, 1u);
}

// Bib 1's higher flight of 173.2 has a lost station and must not count, which leaves the
// re-flight's 57.7. Bibs 3 and 4 have no valid flight and follow the ranked ones without a rank.
TEST(Standings, TakeTheBestValidFlightPastLostTracksAndReflights) {
  Session s = testing::BaselineSession(LostRule::kReflight);
  Flight reflight = FlightOf("1", ReadPhi(k57m), ReadPhi(k57m), 1);
  reflight.reflight = true;
  s.flights = {FlightOf("1", ReadPhi(k173m), Lost(), 1),  // re-flight owed: not scored
               reflight,                                  // its re-flight: 57.7
               FlightOf("2", ReadPhi(k57m), ReadPhi(k57m), 1),
               FlightOf("2", ReadPhi(k100m), ReadPhi(k100m), 2),  // the better of two
               FlightOf("3", Lost(), Lost(), 1),
               FlightOf("4", ReadPhi("x"), ReadPhi(k100m), 1)};  // invalid: no result
  const std::vector<EventStandings> standings = StandingsOf(s);
  ExpectLines(Lines(s, standings[0]), {{"2", 1, 1000}, {"1", 2, 577}, {"3", {}, {}}, {"4", {}, {}}});
  const CompetitorStanding& first = standings[0].competitors[0];
  // The index counts through all the session's flights from 0, not through the competitor's own:
  // flight 3 is bib 2's second attempt.
  EXPECT_EQ(first.best_flight, 3u);
  EXPECT_EQ(first.flights, 2u);
}

TEST(Standings, TargetEventsRankTheClosestFirst) {
  Session s = testing::BaselineSession();
  s.events = {{.name = "目標", .kind = EventKind::kTarget, .target = "80"}};
  // 57.7 is 22.3 away, 100.0 is 20.0 away (the better), 173.2 is 93.2 away.
  s.flights = {FlightOf("1", ReadPhi(k57m), ReadPhi(k57m), 1, "目標"),
               FlightOf("1", ReadPhi(k100m), ReadPhi(k100m), 2, "目標"),
               FlightOf("2", ReadPhi(k173m), ReadPhi(k173m), 1, "目標"),
               FlightOf("3", ReadPhi(k57m), ReadPhi(k57m), 1, "目標")};
  const std::vector<EventStandings> standings = StandingsOf(s);
  EXPECT_EQ(standings[0].target, 800);
  // The result of a target event is the distance from the target, whichever side it falls on:
  // |1000 - 800| = 200, |577 - 800| = 223 and |1732 - 800| = 932. The smallest ranks first.
  ExpectLines(Lines(s, standings[0]), {{"1", 1, 200}, {"3", 2, 223}, {"2", 3, 932}, {"4", {}, {}}});
  // The height flown is kept beside the distance.
  EXPECT_EQ(standings[0].competitors[0].height, 1000);
}

TEST(Standings, TeamsSumTheirMembersResults) {
  Session s = testing::BaselineSession();
  s.events.push_back({.name = "目標", .kind = EventKind::kTarget, .target = "80"});
  // An empty team name forms no team, so this member's 173.2 may not appear in the totals, and the
  // size below stays at 2.
  s.roster.push_back({.bib = "5", .name = "高橋", .team = ""});  // in no team
  s.flights = {FlightOf("1", ReadPhi(k100m), ReadPhi(k100m)), FlightOf("2", ReadPhi(k57m), ReadPhi(k57m)),
               FlightOf("3", ReadPhi(k173m), ReadPhi(k173m)), FlightOf("5", ReadPhi(k173m), ReadPhi(k173m)),
               FlightOf("1", ReadPhi(k100m), ReadPhi(k100m), 1, "目標")};
  const std::vector<EventStandings> standings = StandingsOf(s);
  const std::vector<TeamStanding>& highest = standings[0].teams;
  ASSERT_EQ(highest.size(), 2u);
  EXPECT_EQ(highest[0].team, "B");  // 173.2 + nothing for 4
  EXPECT_EQ(highest[0].total, 1732);
  // Counts the members with a result, so bib 4 adds nothing here.
  EXPECT_EQ(highest[0].scored, 1u);
  EXPECT_EQ(highest[1].team, "A");  // 100.0 + 57.7
  EXPECT_EQ(highest[1].total, 1577);
  EXPECT_EQ(highest[1].rank, 2u);
  // Target 80: A has 20.0 and a member without a flight (80.0 away); B two without.
  const std::vector<TeamStanding>& target = standings[1].teams;
  EXPECT_EQ(target[0].team, "A");
  // A member without a flight counts as a height of 0, which is the full 800 from the target.
  // Without this, a team could win by not flying, since the smaller total ranks first here.
  EXPECT_EQ(target[0].total, 200 + 800);
  EXPECT_EQ(target[1].team, "B");
  EXPECT_EQ(target[1].total, 1600);
}

TEST(Standings, TiedTeamsShareARank) {
  Session s = testing::BaselineSession();
  // One member of each team flies to 100.0 and the other not at all, so both totals are 1000.
  s.flights = {FlightOf("1", ReadPhi(k100m), ReadPhi(k100m)), FlightOf("3", ReadPhi(k100m), ReadPhi(k100m))};
  const std::vector<EventStandings> standings = StandingsOf(s);
  EXPECT_EQ(standings[0].teams[0].rank, 1u);
  EXPECT_EQ(standings[0].teams[1].rank, 1u);
  EXPECT_EQ(standings[0].teams[0].team, "A");  // in the order the teams first appear
}

}  // namespace
}  // namespace tsubasami::session
