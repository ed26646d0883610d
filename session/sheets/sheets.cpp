/*
 * Assembles the chosen sheets into one list of pages and then numbers them. The kinds are appended
 * in a fixed order, forms, records, standings, and share one context of references to the caller's
 * data. Footers come last because each shows the total count, which is known only when the list is
 * complete.
 */
#include "session/sheets/sheets.h"

#include <string>

#include "present/text_pattern.h"
#include "session/sheets/sheet_context.h"

namespace tsubasami::session {
namespace {

std::string_view KindTitle(SheetKind kind, const SheetWords& w) {
  switch (kind) {
    case SheetKind::kStationForm: return w.forms_footer;
    case SheetKind::kTangentTable: return w.tangent_footer;
    case SheetKind::kFlightRecord: return w.record_title;
    case SheetKind::kStandings: return w.standings_title;
  }
  // Reached only for a value outside the enumeration; the footer then has no sheet name.
  return {};
}

void AddFooters(std::vector<SheetPage>& pages, const Session& session, const SheetWords& w) {
  // Pages are filled down to 6 mm above the bottom margin; the footer's rule lies at 5 mm and its
  // text takes the last 4 mm, so neither meets the content.
  constexpr double kTop = kPageHeightMm - kPageMarginMm - 4.0;
  const std::string count = std::to_string(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SheetPage& page = pages[i];
    page.lines.push_back({kPageMarginMm, kTop - 1, kPageWidthMm - kPageMarginMm, kTop - 1, 0.2});
    std::string left = session.title.empty() ? std::string() : session.title + " — ";
    left += std::string(KindTitle(page.kind, w));
    page.texts.push_back(FittedText(kPageMarginMm, kTop, 150, 4, left, 7));
    page.texts.push_back(FittedText(kPageWidthMm - kPageMarginMm - 30, kTop, 30, 4,
                                    present::Format(w.page, {std::to_string(i + 1), count}), 7, false,
                                    Align::kRight));
  }
}

// Takes the list by value, so the pages can be moved out of it one by one.
template <class Pages>
void Append(std::vector<SheetPage>& all, Pages pages) {
  for (SheetPage& page : pages) all.push_back(std::move(page));
}

}  // namespace

std::vector<SheetPage> DescribeSheets(const Session& session, std::span<const FlightResult> results,
                                      std::span<const EventStandings> standings, present::Language language,
                                      const SheetChoice& choice) {
  const SheetContext context{session, results, standings, language, WordsFor(language)};
  std::vector<SheetPage> pages;
  if (choice.station_forms) Append(pages, StationFormPages(context));
  if (choice.records) Append(pages, RecordPages(context));
  if (choice.standings) Append(pages, StandingsPages(context));
  AddFooters(pages, session, context.words);
  return pages;
}

}  // namespace tsubasami::session
