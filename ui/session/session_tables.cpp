/*
 * Copies flights, roster and events between the session's lists and table rows, and fills the
 * cells that are only shown: status, height and standings. Row order is the link both ways: row i
 * stands for entry i of the list, and flight results are matched by row as well. ShowResults
 * writes into items that FillFlights or AppendFlight must have made before, while the readers
 * accept a cell without an item. Filling and reading must be given the same separator, or figures
 * do not come back as they were. Writing items makes the table signal a change, which the caller
 * has to tell from typing.
 */
#include "ui/session/session_tables.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

#include "session/number_text.h"
#include "session/session_texts.h"
#include "session/sheets/sheet_words.h"
#include "ui/session/session_words.h"
#include "ui/window_language.h"

namespace tsubasami {
namespace {

using session::kStationCount;

// Handles the figure as text, with no parsed number in between here.
QString Figure(const std::string& fileForm, char separator) {
  return ShownText(session::FileToLocale(fileForm, separator));
}

// The way back from Figure. Blanks around the text go before the separator is converted, and a
// cell without an item gives an empty figure.
std::string FileFigure(const QTableWidget& table, int row, int column, char separator) {
  const QTableWidgetItem* item = table.item(row, column);
  return item ? session::LocaleToFile(item->text().trimmed().toStdString(), separator) : std::string();
}

// QTableWidget::item returns null for a cell nothing was ever put into; that counts as empty text.
// Outer blanks are dropped, so " 12 " is read as "12".
std::string Text(const QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item ? item->text().trimmed().toStdString() : std::string();
}

// A cell without an item counts as not ticked, so a row that was never filled can still be read.
bool Checked(const QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item && item->checkState() == Qt::Checked;
}

QTableWidgetItem* TextItem(const QString& text) { return new QTableWidgetItem(text); }

// ItemIsEditable is left out, so no text editor opens over the box; ItemIsUserCheckable lets the
// user toggle it.
QTableWidgetItem* CheckItem(bool checked, const QString& text = {}) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  // Set for false too: an item shows a box only once it has a check state.
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  return item;
}

// The item itself refuses editing, so this holds whatever edit triggers SetHeaders gives the
// table. It can still be selected.
QTableWidgetItem* ShownItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// The column count comes first, because labels are given only to columns that exist. Calling this
// again on a table already set up is harmless, as ShowStandings does each time.
void SetHeaders(QTableWidget& table, const QStringList& names) {
  table.setColumnCount(static_cast<int>(names.size()));
  table.setHorizontalHeaderLabels(names);
  table.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table.horizontalHeader()->setStretchLastSection(true);
  table.setSelectionMode(QAbstractItemView::SingleSelection);
  table.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                        QAbstractItemView::EditKeyPressed);
}

// Puts an item into every column of the row, replacing and deleting any already there; the table
// owns them. Each setItem signals a change, so a listener would meet the row half filled.
void FillFlightRow(QTableWidget& table, int row, const session::Flight& flight, char separator) {
  table.setItem(row, kBibColumn, TextItem(ShownText(flight.bib)));
  table.setItem(row, kEventColumn, TextItem(ShownText(flight.event)));
  table.setItem(row, kAttemptColumn, TextItem(QString::number(flight.attempt)));
  // Indexed by station, so that one loop serves both. With a larger kStationCount the missing
  // entries would be 0, which is the bib's column: a further station needs its columns added here.
  const int theta[kStationCount] = {kTheta1Column, kTheta2Column};
  const int phi[kStationCount] = {kPhi1Column, kPhi2Column};
  const int lost[kStationCount] = {kLost1Column, kLost2Column};
  for (std::size_t s = 0; s < kStationCount; ++s) {
    table.setItem(row, theta[s], TextItem(Figure(flight.stations[s].theta, separator)));
    table.setItem(row, phi[s], TextItem(Figure(flight.stations[s].phi, separator)));
    table.setItem(row, lost[s], CheckItem(flight.stations[s].lost));
  }
  table.setItem(row, kReflightColumn, CheckItem(flight.reflight));
  table.setItem(row, kNoteColumn, TextItem(ShownText(flight.note)));
  // Empty for now, but needed: ShowResults sets the text of these two items without checking that
  // they exist.
  table.setItem(row, kStatusColumn, ShownItem({}));
  table.setItem(row, kHeightColumn, ShownItem({}));
}

// The whole text must be an int: "2" gives 2, while "", "2a" and a number too large for int fail.
// A negative number passes as it is.
int AttemptOf(const std::string& text) {
  bool ok = false;
  const int attempt = QString::fromStdString(text).toInt(&ok);
  return ok ? attempt : 0;  // 0 is no attempt: the session's problems name it
}

// A heading spans the whole row.
void AddStandingsRow(QTableWidget& table, const QStringList& cells, bool heading) {
  // The count before the insertion is the new row's index. The span below needs both this row and
  // the table's columns to exist.
  const int row = table.rowCount();
  table.insertRow(row);
  if (heading) table.setSpan(row, 0, 1, table.columnCount());
  // Fills only as many columns as there are cells: a heading has one, which the span stretches
  // over the row.
  for (int column = 0; column < cells.size(); ++column) {
    QTableWidgetItem* item = ShownItem(cells[column]);
    if (heading) {
      QFont font = item->font();
      font.setBold(true);
      item->setFont(font);
    }
    table.setItem(row, column, item);
  }
}

// No value gives an empty cell, so it cannot be taken for a zero.
QString Decimetres(const std::optional<std::int64_t>& value) {
  return value ? ShownText(session::DecimetreText(*value)) : QString();
}

QString Rank(const std::optional<std::size_t>& rank) {
  return rank ? QString::number(*rank) : QStringLiteral("—");
}

}  // namespace

// Columns are reached by their TFlightColumn index, so the 13 headings must keep the enum's order;
// a column added to one has to be added to the other.
void SetUpFlightTable(QTableWidget& table, present::Language language) {
  const session::SheetWords& w = session::WordsFor(language);
  const QString lost = ShownText(w.lost);
  SetHeaders(table, {ShownText(w.bib), ShownText(w.event), ShownText(w.attempt), QStringLiteral("θ1"),
                     QStringLiteral("φ1"), lost + QStringLiteral(" 1"), QStringLiteral("θ2"), QStringLiteral("φ2"),
                     lost + QStringLiteral(" 2"), ShownText(w.reflight_column), ShownText(w.note),
                     ShownText(w.status), ShownText(w.height)});
}

// Cutting the table to no rows deletes the old items; otherwise the appended flights would follow
// the earlier ones.
void FillFlights(QTableWidget& table, std::span<const session::Flight> flights, char separator) {
  table.setRowCount(0);
  for (const session::Flight& flight : flights) AppendFlight(table, flight, separator);
}

void AppendFlight(QTableWidget& table, const session::Flight& flight, char separator) {
  const int row = table.rowCount();
  table.insertRow(row);
  FillFlightRow(table, row, flight, separator);
}

// Every row becomes a flight, even a blank one, so that indexes in the list and in the table stay
// equal. Status and height are not read back, being derived.
std::vector<session::Flight> ReadFlights(const QTableWidget& table, char separator) {
  std::vector<session::Flight> flights;
  for (int row = 0; row < table.rowCount(); ++row) {
    // The reference is used for this row only, since the next emplace_back may move the flights.
    session::Flight& f = flights.emplace_back();
    f.bib = Text(table, row, kBibColumn);
    f.event = Text(table, row, kEventColumn);
    f.attempt = AttemptOf(Text(table, row, kAttemptColumn));
    // The angles are read even when the station is ticked as lost, so unticking it later finds
    // them still there.
    f.stations[0] = {.lost = Checked(table, row, kLost1Column),
                     .theta = FileFigure(table, row, kTheta1Column, separator),
                     .phi = FileFigure(table, row, kPhi1Column, separator)};
    f.stations[1] = {.lost = Checked(table, row, kLost2Column),
                     .theta = FileFigure(table, row, kTheta2Column, separator),
                     .phi = FileFigure(table, row, kPhi2Column, separator)};
    f.reflight = Checked(table, row, kReflightColumn);
    f.note = Text(table, row, kNoteColumn);
  }
  return flights;
}

// The hidden θ cells keep their text and ReadFlights still reads them, so changing the method and
// back loses no reading.
void ShowResults(QTableWidget& table, std::span<const session::FlightResult> results, session::Method method,
                 present::Language language) {
  const bool twoLine = method == session::Method::kTwoLine;
  table.setColumnHidden(kTheta1Column, !twoLine);
  table.setColumnHidden(kTheta2Column, !twoLine);
  // Stops at the shorter of the two: with 5 rows and 4 results, row 4 keeps what it showed.
  for (int row = 0; row < table.rowCount() && row < static_cast<int>(results.size()); ++row) {
    const session::FlightResult& result = results[static_cast<std::size_t>(row)];
    const QString words = ShownText(session::ResultWords(result, language));
    table.item(row, kStatusColumn)->setText(words);
    table.item(row, kStatusColumn)->setToolTip(words);
    table.item(row, kHeightColumn)->setText(result.height ? ShownText(*result.height) : QString());
  }
}

void SetUpRosterTable(QTableWidget& table, present::Language language) {
  const session::SheetWords& w = session::WordsFor(language);
  SetHeaders(table, {ShownText(w.bib), ShownText(w.name), ShownText(w.team)});
}

// Rows beyond the roster's size are removed; in the others setItem replaces the old items.
void FillRoster(QTableWidget& table, std::span<const session::Competitor> roster) {
  table.setRowCount(static_cast<int>(roster.size()));
  for (int row = 0; row < table.rowCount(); ++row) {
    const session::Competitor& c = roster[static_cast<std::size_t>(row)];
    table.setItem(row, kRosterBibColumn, TextItem(ShownText(c.bib)));
    table.setItem(row, kRosterNameColumn, TextItem(ShownText(c.name)));
    table.setItem(row, kRosterTeamColumn, TextItem(ShownText(c.team)));
  }
}

// A blank row becomes an empty competitor instead of being skipped, so a row just added survives
// being read back.
std::vector<session::Competitor> ReadRoster(const QTableWidget& table) {
  std::vector<session::Competitor> roster;
  for (int row = 0; row < table.rowCount(); ++row)
    roster.push_back({.bib = Text(table, row, kRosterBibColumn),
                      .name = Text(table, row, kRosterNameColumn),
                      .team = Text(table, row, kRosterTeamColumn)});
  return roster;
}

// The second heading is the word for a target event, since that is what a tick in the column
// means.
void SetUpEventTable(QTableWidget& table, present::Language language) {
  const session::SheetWords& w = session::WordsFor(language);
  SetHeaders(table, {ShownText(w.event), ShownText(session::EventKindWords(session::EventKind::kTarget, language)),
                     ShownText(WindowWords(language).target)});
}

void FillEvents(QTableWidget& table, std::span<const session::Event> events, char separator) {
  table.setRowCount(static_cast<int>(events.size()));
  for (int row = 0; row < table.rowCount(); ++row) {
    const session::Event& e = events[static_cast<std::size_t>(row)];
    table.setItem(row, kEventNameColumn, TextItem(ShownText(e.name)));
    table.setItem(row, kEventKindColumn, CheckItem(e.kind == session::EventKind::kTarget));
    table.setItem(row, kEventTargetColumn, TextItem(Figure(e.target, separator)));
  }
}

// The target is read for either kind, so unticking the box does not drop the figure typed beside
// it.
std::vector<session::Event> ReadEvents(const QTableWidget& table, char separator) {
  std::vector<session::Event> events;
  for (int row = 0; row < table.rowCount(); ++row) {
    const bool target = Checked(table, row, kEventKindColumn);
    events.push_back({.name = Text(table, row, kEventNameColumn),
                      .kind = target ? session::EventKind::kTarget : session::EventKind::kHighest,
                      .target = FileFigure(table, row, kEventTargetColumn, separator)});
  }
  return events;
}

// Builds all rows anew. The standings refer to events and competitors by index, so they must have
// been computed from this same session.
void ShowStandings(QTableWidget& table, const session::Session& session,
                   std::span<const session::EventStandings> standings, present::Language language) {
  const session::SheetWords& w = session::WordsFor(language);
  // The spans belong to the previous heading rows; the new headings may fall on other rows.
  table.clearSpans();
  table.setRowCount(0);
  // The headings come before any row, because a heading row spans the column count set here.
  SetHeaders(table, {ShownText(w.rank), ShownText(w.bib), ShownText(w.name), ShownText(w.team),
                     ShownText(w.result_height) + QStringLiteral(" / ") + ShownText(w.distance),
                     ShownText(w.height), ShownText(w.scored_members)});
  for (const session::EventStandings& event : standings) {
    const session::Event& e = session.events[event.event];
    QString heading =
        ShownText(e.name) + QStringLiteral(" — ") + ShownText(session::EventKindWords(e.kind, language));
    if (event.target) heading += QStringLiteral(" ") + Decimetres(event.target) + QStringLiteral(" m");
    AddStandingsRow(table, {heading}, true);
    for (const session::CompetitorStanding& c : event.competitors) {
      const session::Competitor& who = session.roster[c.competitor];
      AddStandingsRow(table,
                      {Rank(c.rank), ShownText(who.bib), ShownText(who.name), ShownText(who.team),
                       Decimetres(c.result), Decimetres(c.height), QString()},
                      false);
    }
    // An event without teams gets no heading for them.
    if (event.teams.empty()) continue;
    // A team's total goes under the competitors' results, in the fifth column. The last column,
    // blank for competitors, tells how many members scored: 3 of 4 reads "3/4".
    AddStandingsRow(table, {ShownText(w.teams)}, true);
    for (const session::TeamStanding& t : event.teams)
      AddStandingsRow(table,
                      {QString::number(t.rank), QString(), QString(), ShownText(t.team), Decimetres(t.total),
                       QString(), QStringLiteral("%1/%2").arg(t.scored).arg(t.members)},
                      false);
  }
}

}  // namespace tsubasami
