// The printable A4 sheets of a session, as one list of pages (session/sheets/sheet.h)
// for every face to draw: the station forms for the field (with the tangent tables of a
// baseline), one record per flight, three to a page, and the standings. Every page ends
// with a footer: the session's title, the sheet's name and "page / pages".
//
//   const std::vector<FlightResult> results = EvaluateFlights(session);
//   const std::vector<EventStandings> standings = ComputeStandings(session, results);
//   const std::vector<SheetPage> pages = DescribeSheets(session, results, standings, Language::kJapanese);
//   // a roster of 150 and 300 flights: 2 × 6 form pages per event, 100 record pages,
//   // the standings on 6 pages
#pragma once

#include <span>
#include <vector>

#include "present/language.h"
#include "session/flight_result.h"
#include "session/session.h"
#include "session/sheets/sheet.h"
#include "session/standings.h"

namespace tsubasami::session {

struct SheetChoice {
  bool station_forms = true;
  bool records = true;
  bool standings = true;
};

std::vector<SheetPage> DescribeSheets(const Session& session, std::span<const FlightResult> results,
                                      std::span<const EventStandings> standings, present::Language language,
                                      const SheetChoice& choice = {});

}  // namespace tsubasami::session
