// Flight records, three to a page: who flew, the raw readings of each station with its
// reader's signature, the method, the height, the verdict and the result, the note, and
// the recorder's and the judge's or teacher's signatures.
#include <string>
#include <vector>

#include "present/check_texts.h"
#include "present/figure_text.h"
#include "present/text_pattern.h"
#include "session/sheets/sheet_context.h"

namespace tsubasami::session {
namespace {

// Record starts lie 83 mm apart: 80 of frame and 3 of gap. Three records need 2 * 83 + 78 = 244 mm
// from the first start, which with 13 mm for the heading and the space after it stays within the
// 273 mm between the page margins; a fourth does not.
constexpr double kRecordHeightMm = 80.0;  // the record's frame, from 2 mm above its first line
constexpr double kRecordGapMm = 3.0;
constexpr double kLeft = kPageMarginMm;

std::string StationHeight(const FlightResult& result, std::size_t station) {
  if (!result.station_height[station]) return {};
  return present::OneDecimal(*result.station_height[station]);
}

// Without a check the cell shows a dash if the baseline method gave a height, and stays blank
// otherwise, for example while a two-line flight has no result to check. With a check, the closure
// percentage follows the verdict when there is one.
std::string Verdict(const SheetContext& context, const FlightResult& result) {
  if (!result.check) return result.height && context.session.setup.method == Method::kBaseline ? "—" : "";
  std::string verdict(present::VerdictShort(result.check->verdict, context.language));
  if (result.check->closurePercent) verdict += " " + present::Percent(result.check->closurePercent);
  return verdict;
}

void WhoFlew(PageMaker& pages, const SheetContext& context, const Flight& flight, double y) {
  const SheetWords& w = context.words;
  // Null when the bib is not on the roster. Name and team then stay blank, but the bib is still
  // printed as entered.
  const Competitor* competitor = FindCompetitor(context.session, flight.bib);
  // The widths add up to 186 mm, the page width less both margins. Outcome's cells and both column
  // sets in Readings have the same sum, so a change to one width needs a matching change in its
  // row.
  const double widths[] = {26, 62, 42, 22, 34};
  const std::string values[] = {flight.bib, competitor ? competitor->name : "", competitor ? competitor->team : "",
                                std::to_string(flight.attempt), flight.reflight ? std::string(w.yes) : ""};
  const std::string_view labels[] = {w.bib, w.name, w.team, w.attempt, w.reflight};
  double x = kLeft;
  for (std::size_t i = 0; i < 5; ++i) {
    pages.LabelledCell(x, y, widths[i], 10, labels[i], values[i], 11);
    x += widths[i];
  }
}

void Readings(PageMaker& pages, const SheetContext& context, const Flight& flight, const FlightResult& result) {
  const SheetWords& w = context.words;
  const bool two_line = context.session.setup.method == Method::kTwoLine;
  std::vector<Column> columns = {{std::string(w.station), 22, Align::kCenter}};
  if (two_line) columns.push_back({std::string(w.theta), 32, Align::kRight});
  // The baseline method has no θ column, so φ takes its 32 mm as well and the columns after it
  // stay where they are.
  columns.push_back({std::string(w.phi), two_line ? 32.0 : 64.0, Align::kRight});
  columns.push_back({std::string(w.station_height), 34, Align::kRight});
  columns.push_back({std::string(w.reader_signature), 66, Align::kLeft});
  pages.Row(columns, {}, 6, 8, true);
  for (std::size_t i = 0; i < kStationCount; ++i) {
    const StationReading& reading = flight.stations[i];
    // Cells must follow the order in which the columns were added, including the condition on θ.
    // They end one short of the columns: the signature column gets no text and is left for signing
    // by hand.
    std::vector<std::string> cells = {std::to_string(i + 1)};
    if (two_line) cells.push_back(reading.lost ? std::string(w.lost) : reading.theta);
    cells.push_back(reading.lost ? std::string(w.lost) : reading.phi);
    cells.push_back(StationHeight(result, i));
    pages.Row(columns, cells, 8, 11);
  }
}

void Outcome(PageMaker& pages, const SheetContext& context, const FlightResult& result) {
  const SheetWords& w = context.words;
  const double y = pages.y;
  pages.LabelledCell(kLeft, y, 50, 10, w.method, MethodWords(context.session.setup.method, context.language), 9);
  pages.LabelledCell(kLeft + 50, y, 32, 10, w.height, result.height.value_or(""), 12);
  pages.LabelledCell(kLeft + 82, y, 40, 10, w.verdict, Verdict(context, result), 9);
  pages.LabelledCell(kLeft + 122, y, 64, 10, w.status, ResultWords(result, context.language), 9);
  pages.y += 10;
}

// Draws one record downwards from pages.y. The blocks are placed by fixed steps from `top`; the
// last signature cells end at top + 76, 2 mm inside the frame's lower edge at top + 78. A taller
// row or an added block must fit in that space, or kRecordHeightMm has to grow.
void Record(PageMaker& pages, const SheetContext& context, std::size_t index) {
  const Flight& flight = context.session.flights[index];
  const FlightResult& result = context.results[index];
  const SheetWords& w = context.words;
  const double top = pages.y;
  const Event* event = FindEvent(context.session, flight.event);
  pages.Text(kLeft, top, 40, 7, w.record_title, 11, true);
  // An event the session does not have is printed as the flight names it, so the sheet still shows
  // what was entered.
  pages.Text(kLeft + 42, top, kContentWidthMm - 42, 7,
             std::string(w.event) + ": " + (event ? EventLine(*event, context.language, w) : flight.event), 9,
             false, Align::kRight);
  WhoFlew(pages, context, flight, top + 7);
  pages.y = top + 18;
  Readings(pages, context, flight, result);
  pages.y += 1;
  Outcome(pages, context, result);
  pages.LabelledCell(kLeft, pages.y, kContentWidthMm, 8, w.note, flight.note, 9);
  pages.y += 8;
  pages.Text(kLeft, pages.y + 0.3, kContentWidthMm, 3.4, MethodRemark(context), 6.5);
  // Empty with the two-line method or when no eye height is set. Its line is kept free all the
  // same, so the signatures sit at the same height on every record.
  pages.Text(kLeft, pages.y + 3.7, kContentWidthMm, 3.4, EyeRemark(context), 6.5);
  pages.y += 7;
  pages.LabelledCell(kLeft, pages.y, kContentWidthMm / 2, 10, w.recorder_signature, "");
  pages.LabelledCell(kLeft + kContentWidthMm / 2, pages.y, kContentWidthMm / 2, 10, w.judge_signature, "");
  pages.Page().boxes.push_back({kLeft - 2, top - 2, kContentWidthMm + 4, kRecordHeightMm, 0.5, false});
  pages.Page().flights.push_back(index);
  // Set from `top`, not from where the last cell ended, so the spacing does not depend on the
  // content. The final 2 mm make up for the frame starting above the first line.
  pages.y = top - 2 + kRecordHeightMm + kRecordGapMm + 2;
}

}  // namespace

std::vector<SheetPage> RecordPages(const SheetContext& context) {
  PageMaker pages(SheetKind::kFlightRecord);
  // results[i] belongs to flights[i]. The second bound keeps Record from reading past a shorter
  // result list; flights beyond it get no record.
  for (std::size_t i = 0; i < context.session.flights.size() && i < context.results.size(); ++i) {
    // Tests 78 mm, not 80, because pages.y is already 2 mm below the frame's upper edge. A record
    // is therefore never split: if it does not fit whole, Heading starts a new page for it.
    if (!pages.Fits(kRecordHeightMm - 2)) {
      Heading(pages, context, context.words.record_title);
      pages.y += 2;
    }
    Record(pages, context, i);
  }
  return pages.Take();
}

}  // namespace tsubasami::session
