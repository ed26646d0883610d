/*
 * Lays out flights and standings as CSV, field by field, onto the caller's BufferedWriter, the
 * column names first. Columns line up because the header code and the row code emit fields in the
 * same order and under the same method test, so a change to one needs the same change in the
 * other. Results are matched to flights by index, and standings hold indexes into the session's
 * events, roster and flights, so both must come from this same session, unchanged since.
 */
#include "session/session_csv.h"

#include <initializer_list>
#include <optional>
#include <string_view>

#include "batch/csv_writer.h"
#include "present/figure_text.h"
#include "session/number_text.h"

namespace tsubasami::session {
namespace {

// Also ends a row begun with single Field calls, as the flights header does.
void Row(batch::CsvRowWriter& rows, std::initializer_list<std::string_view> fields) {
  for (const std::string_view field : fields) rows.Field(field);
  rows.EndRow();
}

// No value gives an empty field rather than 0.0, so a missing height can't be taken for a height
// of zero.
std::string Figure(std::optional<double> value) { return value ? present::OneDecimal(*value) : std::string(); }

std::string Decimetres(std::optional<std::int64_t> value) { return value ? DecimetreText(*value) : std::string(); }

void WriteReadings(batch::CsvRowWriter& rows, const Session& session, const Flight& flight) {
  for (const StationReading& station : flight.stations) {
    // The same condition as in the header, or every later column would shift. A lost station shows
    // "lost" in each of its columns even when texts were typed for it.
    if (session.setup.method == Method::kTwoLine) rows.Field(station.lost ? "lost" : station.theta);
    rows.Field(station.lost ? "lost" : station.phi);
  }
}

void WriteCheck(batch::CsvRowWriter& rows, const FlightResult& result) {
  // Both fields are written even without a check, to keep the note in its column.
  rows.Field(result.check ? VerdictName(result.check->verdict) : "");
  rows.Field(result.check ? Figure(result.check->closurePercent) : "");
}

}  // namespace

void WriteFlightsCsv(const Session& session, std::span<const FlightResult> results, batch::BufferedWriter& out,
                     const CsvForm& form) {
  batch::CsvRowWriter rows(out, form.delimiter, form.line_end);
  const bool two_line = session.setup.method == Method::kTwoLine;
  for (const std::string_view name : {"bib", "name", "team", "event", "attempt", "reflight"}) rows.Field(name);
  for (std::size_t i = 0; i < kStationCount; ++i) {
    if (two_line) rows.Field(i == 0 ? "θ1" : "θ2");
    rows.Field(i == 0 ? "φ1" : "φ2");
  }
  Row(rows,
      {"status", "reason", "height", "station1_height", "station2_height", "verdict", "closure_percent", "note"});
  // Stops at the shorter of the two lists: a flight without a result gets no row.
  for (std::size_t i = 0; i < session.flights.size() && i < results.size(); ++i) {
    const Flight& flight = session.flights[i];
    const FlightResult& result = results[i];
    // A bib that isn't in the roster still gets its row, with empty name and team.
    const Competitor* competitor = FindCompetitor(session, flight.bib);
    rows.Field(flight.bib);
    rows.Field(competitor != nullptr ? std::string_view(competitor->name) : std::string_view());
    rows.Field(competitor != nullptr ? std::string_view(competitor->team) : std::string_view());
    rows.Field(flight.event);
    rows.Field(std::to_string(flight.attempt));
    rows.Field(flight.reflight ? "yes" : "");
    WriteReadings(rows, session, flight);
    rows.Field(StatusName(result.status));
    rows.Field(ReasonName(result.reason));
    rows.Field(result.height.value_or(""));
    rows.Field(Figure(result.station_height[0]));
    rows.Field(Figure(result.station_height[1]));
    WriteCheck(rows, result);
    rows.Field(flight.note);
    rows.EndRow();
  }
}

void WriteStandingsCsv(const Session& session, std::span<const EventStandings> standings,
                       batch::BufferedWriter& out, const CsvForm& form) {
  batch::CsvRowWriter rows(out, form.delimiter, form.line_end);
  Row(rows, {"event", "kind", "target", "entry", "rank", "bib", "name", "team", "result", "height", "attempt",
             "scored"});
  for (const EventStandings& event_standings : standings) {
    const Event& event = session.events[event_standings.event];
    const std::string target = Decimetres(event_standings.target);
    for (const CompetitorStanding& standing : event_standings.competitors) {
      const Competitor& c = session.roster[standing.competitor];
      const std::string rank = standing.rank ? std::to_string(*standing.rank) : "";
      const std::string attempt =
          standing.best_flight ? std::to_string(session.flights[*standing.best_flight].attempt) : "";
      // Both kinds of row must have the header's twelve fields: a competitor leaves "scored"
      // empty, a team leaves bib, name, height and attempt empty. The temporary strings live until
      // the end of the statement, so the views in the list stay valid while Row runs.
      Row(rows, {event.name, EventKindName(event.kind), target, "competitor", rank, c.bib, c.name, c.team,
                 Decimetres(standing.result), Decimetres(standing.height), attempt, ""});
    }
    for (const TeamStanding& team : event_standings.teams) {
      const std::string scored = std::to_string(team.scored) + "/" + std::to_string(team.members);
      Row(rows, {event.name, EventKindName(event.kind), target, "team", std::to_string(team.rank), "", "",
                 team.team, DecimetreText(team.total), "", "", scored});
    }
  }
}

}  // namespace tsubasami::session
