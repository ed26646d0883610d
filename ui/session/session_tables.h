// The session window's tables and the session's lists, both ways. Figures show in the
// user's form (the locale's decimal separator) and are kept in the file's
// (session/number_text.h); what follows from the readings (status, height, standings)
// is only ever shown, as session/ derives it.
//   FillFlights(table, {{bib "1", θ1 "30.5", station 2 lost}}, ',') -> row 0: "1" … "30,5" … ☑
//   ReadFlights(that table, ',')                                   -> the same flights
//   ShowResults(table, results, kEnglish)                           -> "valid", "203.0" in the last columns
#pragma once

#include <span>
#include <vector>

#include "present/language.h"
#include "session/flight_result.h"
#include "session/session.h"
#include "session/standings.h"

class QTableWidget;

namespace tsubasami {

// The flights table's columns, in order.
enum TFlightColumn {
  kBibColumn,
  kEventColumn,
  kAttemptColumn,
  kTheta1Column,
  kPhi1Column,
  kLost1Column,
  kTheta2Column,
  kPhi2Column,
  kLost2Column,
  kReflightColumn,
  kNoteColumn,
  kStatusColumn,
  kHeightColumn,
  kFlightColumnCount
};

enum TRosterColumn { kRosterBibColumn, kRosterNameColumn, kRosterTeamColumn, kRosterColumnCount };
enum TEventColumn { kEventNameColumn, kEventKindColumn, kEventTargetColumn, kEventColumnCount };

void SetUpFlightTable(QTableWidget& table, present::Language language);
void FillFlights(QTableWidget& table, std::span<const session::Flight> flights, char separator);
void AppendFlight(QTableWidget& table, const session::Flight& flight, char separator);
std::vector<session::Flight> ReadFlights(const QTableWidget& table, char separator);
// The status with its reason, and the height as entered, on every row; the rows with
// their θ columns shown for the two-line method only.
void ShowResults(QTableWidget& table, std::span<const session::FlightResult> results, session::Method method,
                 present::Language language);

void SetUpRosterTable(QTableWidget& table, present::Language language);
void FillRoster(QTableWidget& table, std::span<const session::Competitor> roster);
std::vector<session::Competitor> ReadRoster(const QTableWidget& table);

// The kind is a check box: checked, a target event.
void SetUpEventTable(QTableWidget& table, present::Language language);
void FillEvents(QTableWidget& table, std::span<const session::Event> events, char separator);
std::vector<session::Event> ReadEvents(const QTableWidget& table, char separator);

// Per event a heading row, the competitors ranked (ties share their rank), those without
// a result, then the teams and their totals.
void ShowStandings(QTableWidget& table, const session::Session& session,
                   std::span<const session::EventStandings> standings, present::Language language);

}  // namespace tsubasami
