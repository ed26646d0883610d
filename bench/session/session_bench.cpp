// A national contest's session, 150 competitors with two attempts in each of two events
// (600 flights), through what every face does with it: each flight's status and height,
// the standings, the sheets' description, and the session file written and read.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>
#include <vector>

#include "session/flight_result.h"
#include "session/session_file.h"
#include "session/sheets/sheets.h"
#include "session/standings.h"

namespace tsubasami::session {
namespace {

// Builds the same contest for either method, with no randomness, so that runs can be compared.
// Only the setup differs: a baseline with eye heights, or two line lengths.
Session Contest(Method method) {
  Session s;
  s.title = "全国大会";
  s.setup = method == Method::kBaseline ? Setup{.method = method, .baseline = "200", .eye_height = {"1.5", "1.5"}}
                                        : Setup{.method = method, .l1 = "300", .l2 = "400"};
  s.events = {{.name = "高度", .kind = EventKind::kHighest},
              {.name = "目標", .kind = EventKind::kTarget, .target = "150"}};
  for (int i = 0; i < 150; ++i) {
    const std::string bib = std::to_string(i + 1);
    s.roster.push_back({.bib = bib, .name = "参加者 " + bib, .team = "班" + std::to_string(i / 5 + 1)});
    for (const Event& event : s.events) {
      for (int attempt = 1; attempt <= 2; ++attempt) {
        // Spreads the angles from 30.5 to 59.5 so that heights vary: competitor i = 3 on attempt 2
        // gets 30 + 23 % 30, or "53.5". Both events get the same angles.
        const std::string phi = std::to_string(30 + (i * 7 + attempt) % 30) + ".5";
        Flight f{.bib = bib, .event = event.name, .attempt = attempt};
        f.stations = {StationReading{.theta = "30", .phi = phi}, StationReading{.theta = "20", .phi = "35"}};
        // Replaces the whole second reading, angles included, for every eleventh competitor: 14 of
        // the 150, so 56 of the 600 flights have a lost station.
        if (i % 11 == 0) f.stations[1] = {.lost = true};
        s.flights.push_back(f);
      }
    }
  }
  return s;
}

// The contest is built before the timed loop, and the rate is in flights per second. The standings
// are computed from the results, so the two steps are timed together in that order.
void EvaluateAndRank(benchmark::State& state, Method method) {
  const Session s = Contest(method);
  for (auto _ : state) {
    const std::vector<FlightResult> results = EvaluateFlights(s);
    benchmark::DoNotOptimize(ComputeStandings(s, results));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.flights.size()));
}
BENCHMARK_CAPTURE(EvaluateAndRank, two_line, Method::kTwoLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EvaluateAndRank, baseline, Method::kBaseline)->Unit(benchmark::kMillisecond);

// What a face does after one reading is typed: the whole session derived again.
void OneReadingEntered(benchmark::State& state) {
  Session s = Contest(Method::kBaseline);
  int tick = 0;
  for (auto _ : state) {
    // Flight 300 is the first attempt of competitor 76 in the first event, whose stations are both
    // present. The angle cycles through 40 to 49, so each round works on a changed session.
    s.flights[300].stations[0].phi = std::to_string(40 + (tick++ % 10));
    const std::vector<FlightResult> results = EvaluateFlights(s);
    benchmark::DoNotOptimize(ComputeStandings(s, results));
  }
}
BENCHMARK(OneReadingEntered)->Unit(benchmark::kMillisecond);

// Results and standings are prepared outside the loop, so only the description of the pages is
// timed. The page count is reported beside the time to show how much work that was.
void Sheets(benchmark::State& state) {
  const Session s = Contest(Method::kBaseline);
  const std::vector<FlightResult> results = EvaluateFlights(s);
  const std::vector<EventStandings> standings = ComputeStandings(s, results);
  std::size_t pages = 0;
  for (auto _ : state) {
    const std::vector<SheetPage> sheets = DescribeSheets(s, results, standings, present::Language::kJapanese);
    pages = sheets.size();
    benchmark::DoNotOptimize(sheets.data());
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(Sheets)->Unit(benchmark::kMillisecond);

void SessionFileRoundTrip(benchmark::State& state) {
  const Session s = Contest(Method::kTwoLine);
  const std::string text = WriteSessionFile(s);
  for (auto _ : state) {
    const SessionReadResult read = ReadSessionFile(text);
    // std::get throws if the result holds something other than a Session, so a failed read stops
    // the run instead of being timed as a quick success.
    benchmark::DoNotOptimize(WriteSessionFile(std::get<Session>(read)));
  }
  // Counts the text's length once per round, although a round both reads and writes it.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(SessionFileRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsubasami::session
