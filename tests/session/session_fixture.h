// Small sessions for the tests, built the way a face builds them.
#pragma once

#include <string>

#include "session/session.h"

namespace tsubasami::session::testing {

inline StationReading Read(std::string theta, std::string phi) { return {.theta = theta, .phi = phi}; }
inline StationReading ReadPhi(std::string phi) { return {.phi = phi}; }
inline StationReading Lost() { return {.lost = true}; }

// Two-line, L1 300 m and L2 400 m; one "highest" event "高度"; bibs "1" to "4".
inline Session TwoLineSession(LostRule rule = LostRule::kNoScore) {
  Session s;
  s.setup = {.method = Method::kTwoLine, .l1 = "300", .l2 = "400", .rule = rule};
  s.events = {{.name = "高度", .kind = EventKind::kHighest}};
  s.roster = {{.bib = "1", .name = "山田", .team = "A"},
              {.bib = "2", .name = "佐藤", .team = "A"},
              {.bib = "3", .name = "鈴木", .team = "B"},
              {.bib = "4", .name = "田中", .team = "B"}};
  return s;
}

// Baseline 200 m; the same event and roster.
inline Session BaselineSession(LostRule rule = LostRule::kNoScore) {
  Session s = TwoLineSession(rule);
  s.setup = {.method = Method::kBaseline, .baseline = "200", .rule = rule};
  return s;
}

inline Flight FlightOf(std::string bib, StationReading one, StationReading two, int attempt = 1,
                       std::string event = "高度") {
  return {.bib = bib, .event = event, .attempt = attempt, .stations = {one, two}};
}

}  // namespace tsubasami::session::testing
