/*
 * Builds one EventStandings per event: the flights are reduced to each competitor's best, the
 * competitors are ranked, and the teams are summed from them. While flights are read, a
 * competitor's position in the list equals the roster index; ranking reorders the list, so the
 * team step goes through the stored competitor index instead. Flights and results are paired by
 * position, and those beyond the shorter of the two lists are ignored.
 */
#include "session/standings.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>

#include "session/number_text.h"

namespace tsubasami::session {
namespace {

// Lower is better for every key: highest events rank by the negated height.
std::int64_t RankKey(EventKind kind, std::int64_t result) {
  return kind == EventKind::kHighest ? -result : result;
}

std::int64_t ResultOf(const EventStandings& standings, std::int64_t height) {
  // With a target of 1000, heights 985 and 1015 both give 15.
  return standings.target ? std::llabs(height - *standings.target) : height;
}

void TakeBestFlights(const Session& session, std::span<const FlightResult> results, const Event& event,
                     EventStandings& standings) {
  if (event.kind == EventKind::kTarget && !standings.target) return;  // a problem of the session: no results
  // The keys view the roster's strings, and emplace keeps the first entry, so flights under a
  // repeated bib go to the earliest competitor holding it.
  std::map<std::string_view, std::size_t> competitor_of_bib;
  for (std::size_t i = 0; i < session.roster.size(); ++i) competitor_of_bib.emplace(session.roster[i].bib, i);
  for (std::size_t f = 0; f < session.flights.size() && f < results.size(); ++f) {
    const Flight& flight = session.flights[f];
    if (flight.event != event.name) continue;
    const auto found = competitor_of_bib.find(flight.bib);
    if (found == competitor_of_bib.end()) continue;
    CompetitorStanding& standing = standings.competitors[found->second];
    // Counted before the validity check, so a flight without a height still counts.
    ++standing.flights;
    if (!results[f].decimetres) continue;
    const std::int64_t result = ResultOf(standings, *results[f].decimetres);
    // An equal key is no improvement, so the earlier flight stays the best one.
    if (standing.result && RankKey(event.kind, result) >= RankKey(event.kind, *standing.result)) continue;
    standing.result = result;
    standing.height = results[f].decimetres;
    standing.best_flight = f;
  }
}

// Sorts by the key, stably, and gives equal keys one rank: 1, 2, 2, 4.
template <class Item, class Key>
void Rank(std::vector<Item>& items, const Key& key, const auto& set_rank) {
  std::stable_sort(items.begin(), items.end(), [&key](const Item& a, const Item& b) { return key(a) < key(b); });
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool tied = i > 0 && key(items[i]) == key(items[i - 1]);
    // Called in ascending order, because a tied item copies the rank already given to the one
    // before it.
    set_rank(items[i], i, tied);
  }
}

void RankCompetitors(EventKind kind, std::vector<CompetitorStanding>& competitors) {
  const auto ranked_end = std::stable_partition(competitors.begin(), competitors.end(),
                                                [](const CompetitorStanding& c) { return c.result.has_value(); });
  // Only competitors with a result are sorted, since the key dereferences it; the rest keep their
  // places behind ranked_end.
  std::vector<CompetitorStanding> ranked(competitors.begin(), ranked_end);
  Rank(
      ranked, [kind](const CompetitorStanding& c) { return RankKey(kind, *c.result); },
      [&ranked](CompetitorStanding& c, std::size_t i, bool tied) { c.rank = tied ? ranked[i - 1].rank : i + 1; });
  std::copy(ranked.begin(), ranked.end(), competitors.begin());
}

void TotalTeams(const Session& session, const Event& event, EventStandings& standings) {
  std::map<std::string_view, std::size_t> team_index;
  for (const CompetitorStanding& standing : standings.competitors) {
    const std::string& team = session.roster[standing.competitor].team;
    if (team.empty()) continue;
    // The list is already ranked here, so a new team is added at its best-placed member, and the
    // stable sort keeps that order among equal totals.
    const auto [found, added] = team_index.emplace(team, standings.teams.size());
    if (added) standings.teams.push_back({.team = team});
    TeamStanding& total = standings.teams[found->second];
    ++total.members;
    if (standing.result) ++total.scored;
    // For a target of 1000 a member without a result adds 1000; in a highest event, 0.
    total.total += standing.result ? *standing.result : ResultOf(standings, 0);
  }
  Rank(
      standings.teams, [&event](const TeamStanding& t) { return RankKey(event.kind, t.total); },
      [&standings](TeamStanding& t, std::size_t i, bool tied) {
        t.rank = tied ? standings.teams[i - 1].rank : i + 1;
      });
}

}  // namespace

std::vector<EventStandings> ComputeStandings(const Session& session, std::span<const FlightResult> results) {
  std::vector<EventStandings> all;
  for (std::size_t e = 0; e < session.events.size(); ++e) {
    const Event& event = session.events[e];
    EventStandings standings{.event = e};
    if (event.kind == EventKind::kTarget) standings.target = TargetDecimetres(event.target);
    for (std::size_t c = 0; c < session.roster.size(); ++c) standings.competitors.push_back({.competitor = c});
    TakeBestFlights(session, results, event, standings);
    RankCompetitors(event.kind, standings.competitors);
    TotalTeams(session, event, standings);
    all.push_back(std::move(standings));
  }
  return all;
}

}  // namespace tsubasami::session
