// What every sheet kind reads: the session, its flights' results and standings, and
// the words of the language; with the setup's own lines and the page's heading.
#pragma once

#include <span>
#include <string>

#include "session/flight_result.h"
#include "session/session.h"
#include "session/session_texts.h"
#include "session/sheets/sheet_layout.h"
#include "session/sheets/sheet_words.h"
#include "session/standings.h"

namespace tsubasami::session {

struct SheetContext {
  const Session& session;
  std::span<const FlightResult> results;
  std::span<const EventStandings> standings;
  Language language;
  const SheetWords& words;
};

// "L1 = 300 m、L2 = 400 m" or "基線 L = 200 m（L/2 = 100 m）", figures as typed.
std::string SetupLine(const SheetContext& context);
// The method's remark and, for a baseline with eye heights, the eye heights'.
std::string MethodRemark(const SheetContext& context);
std::string EyeRemark(const SheetContext& context);  // empty without eye heights
// "高度（最高高度）" or "目標（目標高度、目標 100 m）".
std::string EventLine(const Event& event, Language language, const SheetWords& words);

// The sheet's title on the left and the session's title and date on the right, at the
// top of a new page; the cursor below them.
void Heading(PageMaker& pages, const SheetContext& context, std::string_view title);

// Lays out each kind; every kind starts its own pages.
std::vector<SheetPage> StationFormPages(const SheetContext& context);
std::vector<SheetPage> RecordPages(const SheetContext& context);
std::vector<SheetPage> StandingsPages(const SheetContext& context);

}  // namespace tsubasami::session
