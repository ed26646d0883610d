// The session's flights and standings as CSV, through the batch's writer (RFC 4180
// quoting, batch/csv_writer.h), for a spreadsheet. Figures with "." as the decimal
// point, heights with one decimal.
//
// Flights, one row each in the session's order:
//   bib,name,team,event,attempt,reflight,θ1,φ1,θ2,φ2,status,reason,height,
//   station1_height,station2_height,verdict,closure_percent,note
//   1,山田,A,高度,1,,30,40,20,35,valid,,203.0,189.4,214.0,closed,6.1,
//   2,佐藤,A,高度,1,,30,40,lost,lost,re-flight,lost,,,,,,
// (the baseline method leaves out θ1 and θ2 and has no verdict or closure; "reflight" is
// "yes" on a re-flight; a lost station's readings say "lost").
//
// Standings, one row per competitor and per team, event by event:
//   event,kind,target,entry,rank,bib,name,team,result,height,attempt,scored
//   高度,highest,,competitor,1,1,山田,A,203.0,203.0,1,
//   高度,highest,,team,1,,,A,203.0,,,1/2
// (result: the height, or the distance to the target; an entry without a valid flight
// has an empty rank and result; "scored" counts a team's members with a valid flight).
#pragma once

#include <span>
#include <string>

#include "batch/io/buffered_writer.h"
#include "session/flight_result.h"
#include "session/session.h"
#include "session/standings.h"

namespace tsubasami::session {

// The table's own form, as the batch writes its rows back.
struct CsvForm {
  char delimiter = ',';
  std::string line_end = "\n";
};

void WriteFlightsCsv(const Session& session, std::span<const FlightResult> results, batch::BufferedWriter& out,
                     const CsvForm& form = {});
void WriteStandingsCsv(const Session& session, std::span<const EventStandings> standings,
                       batch::BufferedWriter& out, const CsvForm& form = {});

}  // namespace tsubasami::session
