// The standings of a session, per event: each competitor's best valid flight, ranked,
// and each team's total.
//
// - A competitor's result in a "highest" event is the best height, higher first; in a
//   "target" event, the distance |height − target|, closer first (a tie between a flight
//   above and one below the target goes to the earlier). Results count in decimetres,
//   as the heights are shown (session/number_text.h): two heights that read the same
//   are tied.
// - Ties share a rank and the ranks after them skip as many places: 1, 2, 2, 4.
//   Within a tie, and among competitors without a valid flight (listed last, with no
//   rank), the roster's order holds.
// - A team's total is the sum of its members' results, a member without a valid flight
//   counting as a flight of 0 m: in a "highest" event adding nothing, in a "target"
//   event adding the whole target height (as far from it as a rocket that never rose).
//   So more height ranks a team higher in a "highest" event, less distance in a
//   "target" one; ties as above, teams in the order their first member appears.
//   Competitors with no team are in no team's total.
// Example, "highest": A 120.4 (team X), B 98.0 (X), C 120.4 (Y), D none (Y)
//   -> 1 A 120.4, 1 C 120.4, 3 B 98.0, — D; teams: 1 X 218.4, 2 Y 120.4
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "session/flight_result.h"
#include "session/session.h"

namespace tsubasami::session {

struct CompetitorStanding {
  std::size_t competitor = 0;                   // index into the roster
  std::optional<std::size_t> rank = {};         // none without a valid flight
  std::optional<std::int64_t> result = {};      // decimetres: the height, or the distance to the target
  std::optional<std::size_t> best_flight = {};  // index into the session's flights
  std::optional<std::int64_t> height = {};      // decimetres: the best flight's height
  std::size_t flights = 0;                      // the competitor's flights in the event, of any status
};

struct TeamStanding {
  std::string team = {};
  std::size_t rank = 1;
  std::int64_t total = 0;   // decimetres
  std::size_t members = 0;  // competitors of the team on the roster
  std::size_t scored = 0;   // members with a valid flight in the event
};

struct EventStandings {
  std::size_t event = 0;                             // index into the session's events
  std::optional<std::int64_t> target = {};           // decimetres, for a target event
  std::vector<CompetitorStanding> competitors = {};  // ranked first, then those without a result
  std::vector<TeamStanding> teams = {};
};

// `results` are EvaluateFlights(session). Every competitor of the roster appears in
// every event.
std::vector<EventStandings> ComputeStandings(const Session& session, std::span<const FlightResult> results);

}  // namespace tsubasami::session
