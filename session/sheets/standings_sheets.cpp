// The standings, event by event: each competitor's rank and result, then the teams'
// totals; a table that runs past a page goes on on the next, its header repeated.
#include <string>
#include <vector>

#include "present/text_pattern.h"
#include "session/number_text.h"
#include "session/sheets/sheet_context.h"

namespace tsubasami::session {
namespace {

constexpr double kRowMm = 6.5;
constexpr double kHeaderMm = 7.0;

// An absent value becomes an empty cell, not a zero.
std::string Tenths(std::optional<std::int64_t> decimetres) {
  return decimetres ? DecimetreText(*decimetres) : std::string();
}

// The name column gives up 22 mm when the distance column is added, so the table is 186 mm wide
// either way: 80 mm of name alone, or 58 + 22.
std::vector<Column> CompetitorColumns(const SheetWords& w, bool target) {
  std::vector<Column> columns = {{std::string(w.rank), 14, Align::kCenter},
                                 {std::string(w.bib), 22, Align::kCenter},
                                 {std::string(w.name), target ? 58.0 : 80.0, Align::kLeft},
                                 {std::string(w.team), 36, Align::kLeft},
                                 {std::string(w.result_height), 22, Align::kRight}};
  if (target) columns.push_back({std::string(w.distance), 22, Align::kRight});
  columns.push_back({std::string(w.attempt), 12, Align::kCenter});
  return columns;
}

class StandingsLayout {
 public:
  explicit StandingsLayout(const SheetContext& context) : context_(context), pages_(SheetKind::kStandings) {}
  std::vector<SheetPage> Lay();

 private:
  void EventTable(const EventStandings& standings);
  void Teams(const EventStandings& standings);
  // A row, on a new page with its table's header again when it does not fit.
  void TableRow(const std::vector<Column>& columns, const std::vector<std::string>& cells);
  void EventTitle(const EventStandings& standings);

  const SheetContext& context_;
  PageMaker pages_;
  // The event being laid out, so that TableRow can repeat its title on a new page. EventTable sets
  // it before the first row, and Teams relies on the same value.
  const EventStandings* current_ = nullptr;
};

void StandingsLayout::EventTitle(const EventStandings& standings) {
  const Event& event = context_.session.events[standings.event];
  pages_.Text(kPageMarginMm, pages_.y, kContentWidthMm, 7, EventLine(event, context_.language, context_.words), 11,
              true);
  pages_.y += 8;
}

// The caller's columns are used for the repeated header, so a competitor table and a team table
// each continue under their own titles. Heading has to come first, as it starts the page that the
// title and header are drawn on.
void StandingsLayout::TableRow(const std::vector<Column>& columns, const std::vector<std::string>& cells) {
  if (!pages_.Fits(kRowMm)) {
    Heading(pages_, context_, context_.words.standings_title);
    EventTitle(*current_);
    pages_.Row(columns, {}, kHeaderMm, 8, true);
  }
  pages_.Row(columns, cells, kRowMm, 9.5);
}

void StandingsLayout::EventTable(const EventStandings& standings) {
  current_ = &standings;
  const bool target = standings.target.has_value();
  const std::vector<Column> columns = CompetitorColumns(context_.words, target);
  // Asks for room for the title, the header and two rows, 8 + 7 + 2 × 6.5 = 28 mm, so that a title
  // is not left alone at the foot of a page.
  if (!pages_.Fits(8 + kHeaderMm + 2 * kRowMm)) Heading(pages_, context_, context_.words.standings_title);
  EventTitle(standings);
  pages_.Row(columns, {}, kHeaderMm, 8, true);
  for (const CompetitorStanding& standing : standings.competitors) {
    const Competitor& c = context_.session.roster[standing.competitor];
    const std::string attempt =
        standing.best_flight ? std::to_string(context_.session.flights[*standing.best_flight].attempt) : "";
    std::vector<std::string> cells = {
        standing.rank ? std::to_string(*standing.rank) : "—", c.bib, c.name, c.team,
        standing.result ? Tenths(standing.height) : std::string(context_.words.no_result)};
    // With a target the result is the distance from it, while the height keeps its own column. The
    // push order must match CompetitorColumns: distance, then attempt.
    if (target) cells.push_back(Tenths(standing.result));
    cells.push_back(attempt);
    TableRow(columns, cells);
  }
  pages_.y += 4;
  Teams(standings);
}

void StandingsLayout::Teams(const EventStandings& standings) {
  if (standings.teams.empty()) return;
  const SheetWords& w = context_.words;
  const std::vector<Column> columns = {{std::string(w.rank), 14, Align::kCenter},
                                       {std::string(w.team), 100, Align::kLeft},
                                       {std::string(standings.target ? w.distance : w.total), 36, Align::kRight},
                                       {std::string(w.scored_members), 36, Align::kCenter}};
  // 24.5 mm: the teams' title, the header, one row and a little to spare. Further rows find their
  // own page through TableRow.
  if (!pages_.Fits(7 + kHeaderMm + kRowMm + 4)) Heading(pages_, context_, w.standings_title);
  pages_.Text(kPageMarginMm, pages_.y, kContentWidthMm, 6, w.teams, 10, true);
  pages_.y += 6;
  pages_.Row(columns, {}, kHeaderMm, 8, true);
  for (const TeamStanding& team : standings.teams) {
    // The last cell reads as scored over members, "3 / 4" when three of four members have a
    // result.
    TableRow(columns, {std::to_string(team.rank), team.team, DecimetreText(team.total),
                       std::to_string(team.scored) + " / " + std::to_string(team.members)});
  }
  // The remark is left out when less than 5 mm remain, rather than starting a page for it. The
  // cursor moves on regardless; if that takes it past the content's bottom, Fits fails and the
  // next event starts a new page.
  if (pages_.Fits(5)) pages_.Text(kPageMarginMm, pages_.y + 0.5, kContentWidthMm, 4, w.team_remark, 7);
  pages_.y += 9;
}

std::vector<SheetPage> StandingsLayout::Lay() {
  // The heading must come first, because Text needs a page to draw on. It also means that a
  // session without standings still gets one page, with the setup line and the no-flights note.
  Heading(pages_, context_, context_.words.standings_title);
  pages_.Text(kPageMarginMm, pages_.y, kContentWidthMm, 5, SetupLine(context_), 8);
  pages_.y += 7;
  if (context_.standings.empty())
    pages_.Text(kPageMarginMm, pages_.y, kContentWidthMm, 7, context_.words.no_flights, 10);
  for (const EventStandings& standings : context_.standings) EventTable(standings);
  return pages_.Take();
}

}  // namespace

std::vector<SheetPage> StandingsPages(const SheetContext& context) {
  StandingsLayout layout(context);
  return layout.Lay();
}

}  // namespace tsubasami::session
