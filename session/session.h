// A launch day's session: its setup, its roster and its flights, as every face edits it
// and as the session file holds it (session/session_file.h). Only what was typed is
// kept; what follows from it (each flight's status and height, the standings) is
// derived each time (session/flight_result.h, session/standings.h), never stored.
//
// Every figure is kept as the text that was typed, in the file's form: a full stop as
// the decimal point whatever the locale (session/number_text.h), so the session gives
// the same heights on every face and machine.
//
// What a face calls, each in its header with examples:
//   FindProblems(session)                     what to fix before heights count (session_problems.h)
//   EvaluateFlights(session)                  each flight's status and height (flight_result.h)
//   ComputeStandings(session, results)        ranks and team totals (standings.h)
//   ReadSessionFile(text), WriteSessionFile   the file every face opens (session_file.h)
//   ImportFlightTable(rows, setup, separator) a table of flights or a roster (flight_table.h)
//   WriteFlightsCsv, WriteStandingsCsv        the exports (session_csv.h)
//   DescribeSheets(session, results, ...)     the printable pages to draw (sheets/sheets.h)
//   StatusWords, ResultWords, ProblemText …   the words, Japanese and English (session_texts.h)
//
//   Session s;
//   s.setup = {.method = Method::kTwoLine, .l1 = "100", .l2 = "100"};
//   s.events = {{.name = "高度", .kind = EventKind::kHighest}};
//   s.roster = {{.bib = "1", .name = "山田", .team = "A"}};
//   s.flights = {{.bib = "1", .event = "高度", .attempt = 1,
//                 .stations = {{{.theta = "30", .phi = "40"}, {.theta = "20", .phi = "35"}}}}};
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tsubasami::session {

inline constexpr std::size_t kStationCount = 2;

enum class Method {
  kTwoLine,   // the calculator's: stations on two perpendicular lines, L1 L2 θ1 θ2 φ1 φ2
  kBaseline,  // two elevation-only stations at the ends of one baseline, the pad in the middle
};

// What a lost track or a check that is not closed gives the flight.
enum class LostRule {
  kNoScore,   // the flight scores nothing
  kReflight,  // the competitor is owed a re-flight
};

enum class EventKind {
  kHighest,  // the highest flight wins
  kTarget,   // the flight closest to the target height wins
};

struct Setup {
  Method method = Method::kTwoLine;
  std::string l1 = {};        // two-line: station 1's distance from the launch point, metres
  std::string l2 = {};        // two-line: station 2's distance
  std::string baseline = {};  // baseline: the length L between the two stations, metres
  // Baseline: each station's eye height in metres, added to its height; empty: none.
  std::array<std::string, kStationCount> eye_height = {};
  LostRule rule = LostRule::kNoScore;

  friend bool operator==(const Setup&, const Setup&) = default;
};

struct Event {
  std::string name = {};  // unique within the session; flights name their event by it
  EventKind kind = EventKind::kHighest;
  std::string target = {};  // kTarget: the target height in metres, at most one decimal

  friend bool operator==(const Event&, const Event&) = default;
};

struct Competitor {
  std::string bib = {};  // unique within the session, not empty
  std::string name = {};
  std::string team = {};  // empty: in no team

  friend bool operator==(const Competitor&, const Competitor&) = default;
};

// One station's reading of one flight. Empty texts are readings not called yet.
struct StationReading {
  bool lost = false;       // the station lost the track: its texts are not used
  std::string theta = {};  // two-line: the horizontal angle, degrees
  std::string phi = {};    // the elevation, degrees

  friend bool operator==(const StationReading&, const StationReading&) = default;
};

struct Flight {
  std::string bib = {};    // the competitor
  std::string event = {};  // the event's name
  int attempt = 1;         // 1, 2, ...
  std::array<StationReading, kStationCount> stations = {};
  bool reflight = false;  // this flight re-flies an earlier attempt
  std::string note = {};

  friend bool operator==(const Flight&, const Flight&) = default;
};

struct Session {
  std::string title = {};  // the launch day's name, for the sheets
  std::string date = {};   // as typed ("2025-07-12"), for the sheets
  Setup setup = {};
  std::vector<Event> events = {};
  std::vector<Competitor> roster = {};
  std::vector<Flight> flights = {};

  friend bool operator==(const Session&, const Session&) = default;
};

// "two-line", "baseline"; "no-score", "re-flight"; "highest", "target": the names the
// session file and the CSV exports use.
const char* MethodName(Method method);
const char* RuleName(LostRule rule);
const char* EventKindName(EventKind kind);

// The competitor with `bib`, the event named `name`, or nullptr.
const Competitor* FindCompetitor(const Session& session, std::string_view bib);
const Event* FindEvent(const Session& session, std::string_view name);

}  // namespace tsubasami::session
