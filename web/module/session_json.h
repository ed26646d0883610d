// What session/ derives from a session, as the JSON the page reads (the members
// web/module/session_api.h lists): problems, flight results, standings and sheets.
//   ProblemsJson(session, {{kBadDistance, 0, "L1"}}, ja)
//     -> [{"kind":"bad-distance","index":0,"subject":"L1","text":"L1 が…"}]
//   FlightsJson({valid 203.0, check closed 6.1 %}, ja)
//     -> [{"status":"valid","reason":"","words":"有効","height":"203.0",…}]
//   SheetsJson({one page with one text}) -> [{"kind":"record","texts":[{…}],"lines":[],"boxes":[]}]
#pragma once

#include <span>
#include <string>

#include "present/language.h"
#include "session/flight_result.h"
#include "session/session.h"
#include "session/session_problems.h"
#include "session/sheets/sheet.h"
#include "session/standings.h"

namespace tsubasami::web {

std::string ProblemsJson(std::span<const session::Problem> problems, present::Language language);
std::string FlightsJson(std::span<const session::FlightResult> results, present::Language language);
std::string StandingsJson(const session::Session& session, std::span<const session::EventStandings> standings);
std::string SheetsJson(std::span<const session::SheetPage> pages);

}  // namespace tsubasami::web
