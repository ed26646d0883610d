// The session file on fuzzed input: the JSON reader stays within its bounds and what
// it reads writes back to text that reads as the same value; a session that the file
// reader accepts writes back to a file that reads as the same session, byte for byte
// the same when written again; and what follows from it (the flights' statuses, the
// standings, the sheets) is derived without a fault, every sheet's text fitting its box.
//
// Input: the bytes of a file, read as they are.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/fuzz_check.h"
#include "session/flight_result.h"
#include "session/json/json_reader.h"
#include "session/json/json_writer.h"
#include "session/session_file.h"
#include "session/session_problems.h"
#include "session/sheets/sheets.h"
#include "session/standings.h"

namespace tsubasami::fuzz {
namespace {

// Sheets are laid out for small sessions only, so each input stays quick.
constexpr std::size_t kMaxSheetFlights = 40;
constexpr std::size_t kMaxSheetRoster = 40;

void CheckJson(std::string_view text) {
  const session::json::ReadResult read = session::json::Read(text);
  if (!std::holds_alternative<session::json::Value>(read)) return;
  const session::json::Value& value = std::get<session::json::Value>(read);
  const std::string written = session::json::Write(value);
  const session::json::ReadResult again = session::json::Read(written);
  REQUIRE(std::holds_alternative<session::json::Value>(again), written);
  REQUIRE(std::get<session::json::Value>(again) == value, written);
}

void CheckDerived(const session::Session& s) {
  const std::vector<session::FlightResult> results = session::EvaluateFlights(s);
  REQUIRE(results.size() == s.flights.size(), std::to_string(results.size()));
  for (const session::FlightResult& r : results)
    REQUIRE(r.decimetres.has_value() == (r.status == session::FlightStatus::kValid),
            session::StatusName(r.status));
  const std::vector<session::EventStandings> standings = session::ComputeStandings(s, results);
  REQUIRE(standings.size() == s.events.size(), std::to_string(standings.size()));
  (void)session::FindProblems(s);
  if (s.flights.size() > kMaxSheetFlights || s.roster.size() > kMaxSheetRoster) return;
  for (const session::SheetPage& page :
       session::DescribeSheets(s, results, standings, present::Language::kJapanese)) {
    for (const session::SheetText& t : page.texts)
      REQUIRE(session::EstimatedTextWidthMm(t.text, t.size_pt) <= t.width + 1e-9, t.text);
  }
}

}  // namespace
}  // namespace tsubasami::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace session = tsubasami::session;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tsubasami::fuzz::CheckJson(text);
  const session::SessionReadResult read = session::ReadSessionFile(text);
  if (!std::holds_alternative<session::Session>(read)) return 0;
  const session::Session& s = std::get<session::Session>(read);
  const std::string written = session::WriteSessionFile(s);
  const session::SessionReadResult again = session::ReadSessionFile(written);
  REQUIRE(std::holds_alternative<session::Session>(again), written);
  REQUIRE(std::get<session::Session>(again) == s, written);
  REQUIRE(session::WriteSessionFile(std::get<session::Session>(again)) == written, written);
  tsubasami::fuzz::CheckDerived(s);
  return 0;
}
