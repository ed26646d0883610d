/*
 * Writes results already worked out by session/ as JSON text, ranking and judging nothing itself.
 * Each public function walks its span in order and hands the elements to helpers that build one
 * object apiece, or builds the object on the spot. Finished JSON is nested with Raw, plain text
 * goes in with String. Heights, totals and closures travel as formatted strings, so the page need
 * not round them, while sheet coordinates stay numbers. No state is kept between calls, but
 * standings need the session they were computed from, because they refer to it by index.
 */
#include "web/module/session_json.h"

#include <optional>

#include "present/figure_text.h"
#include "session/number_text.h"
#include "session/session_texts.h"
#include "web/module/json_text.h"

namespace tsubasami::web {
namespace {

using session::Language;

// The names are fixed whatever the language, so the page can match on them. With no default case,
// compilers that check enum switches can warn when a new kind lacks a name.
const char* ProblemName(session::ProblemKind kind) {
  switch (kind) {
    case session::ProblemKind::kBadDistance: return "bad-distance";
    case session::ProblemKind::kBadEyeHeight: return "bad-eye-height";
    case session::ProblemKind::kEyeHeightNeedsBaseline: return "eye-height-needs-baseline";
    case session::ProblemKind::kEmptyEventName: return "empty-event-name";
    case session::ProblemKind::kDuplicateEventName: return "duplicate-event-name";
    case session::ProblemKind::kBadTarget: return "bad-target";
    case session::ProblemKind::kTargetNeedsTargetEvent: return "target-needs-target-event";
    case session::ProblemKind::kEmptyBib: return "empty-bib";
    case session::ProblemKind::kDuplicateBib: return "duplicate-bib";
    case session::ProblemKind::kBadAttempt: return "bad-attempt";
  }
  return "";
}

const char* KindName(session::SheetKind kind) {
  switch (kind) {
    case session::SheetKind::kStationForm: return "station-form";
    case session::SheetKind::kTangentTable: return "tangent-table";
    case session::SheetKind::kFlightRecord: return "record";
    case session::SheetKind::kStandings: return "standings";
  }
  return "";
}

const char* AlignName(session::Align align) {
  // Anything other than kCenter or kRight becomes "left", so a new alignment needs its own branch
  // here.
  return align == session::Align::kCenter ? "center" : align == session::Align::kRight ? "right" : "left";
}

// A figure as the CSV writes it (one decimal), or null.
void Figure(JsonArray& array, std::optional<double> value) {
  // Tests for presence, not for a nonzero value: a figure of 0 is still written as a figure.
  if (value) {
    array.String(present::OneDecimal(*value));
  } else {
    // The null holds the station's place, as in [null,"214.0"]; skipping it would shift later
    // figures to the wrong station.
    array.Raw("null");
  }
}

// The member is written even without a value, as a bare null, which keeps "no value" apart from an
// empty text.
void OptionalText(JsonObject& object, std::string_view name, const std::optional<std::string>& text) {
  if (text) {
    object.String(name, *text);
  } else {
    object.Raw(name, "null");
  }
}

void Decimetres(JsonObject& object, std::string_view name, std::optional<std::int64_t> value) {
  // Wrapping the text in std::optional gives both branches a common type; a plain string and
  // std::nullopt have none.
  OptionalText(object, name, value ? std::optional(session::DecimetreText(*value)) : std::nullopt);
}

void Index(JsonObject& object, std::string_view name, std::optional<std::size_t> value) {
  // Null marks absence because 0 is a real index: "flight":0 is the first flight.
  object.Number(name, value ? std::optional(static_cast<double>(*value)) : std::nullopt);
}

std::string FlightJson(const session::FlightResult& result, Language language) {
  JsonObject o;
  o.String("status", session::StatusName(result.status));
  o.String("reason", session::ReasonName(result.reason));
  o.String("words", session::ResultWords(result, language));
  o.String("statusWords", session::StatusWords(result.status, language));
  OptionalText(o, "height", result.height);
  JsonArray heights, lost;
  // One loop fills both arrays, so the same position in each means the same station.
  for (std::size_t station = 0; station < session::kStationCount; ++station) {
    Figure(heights, result.station_height[station]);
    lost.Raw(result.lost[station] ? "true" : "false");
  }
  o.Raw("stationHeights", heights.Text());
  o.Raw("lost", lost.Text());
  o.String("verdict", result.check ? VerdictName(result.check->verdict) : "");
  // Absent in two cases, no check at all or a check without a percentage, and both end as null.
  // The verdict differs: without a check it is an empty string.
  const std::optional<double> closure = result.check ? result.check->closurePercent : std::nullopt;
  OptionalText(o, "closure", closure ? std::optional(present::OneDecimal(*closure)) : std::nullopt);
  o.Bool("eyeHeight", result.eye_height_added);
  return o.Text();
}

std::string CompetitorJson(const session::Session& s, const session::CompetitorStanding& standing) {
  // An unchecked index into the roster, so `s` must be the session these standings came from, with
  // its roster unchanged since.
  const session::Competitor& competitor = s.roster[standing.competitor];
  JsonObject o;
  o.String("bib", competitor.bib);
  o.String("name", competitor.name);
  o.String("team", competitor.team);
  Index(o, "rank", standing.rank);
  Decimetres(o, "result", standing.result);
  Decimetres(o, "height", standing.height);
  Index(o, "flight", standing.best_flight);
  o.Number("flights", static_cast<double>(standing.flights));
  return o.Text();
}

// Rank and total are plain values here, so unlike a competitor's they are never null.
std::string TeamJson(const session::TeamStanding& team) {
  JsonObject o;
  o.String("team", team.team);
  o.Number("rank", static_cast<double>(team.rank));
  o.String("total", session::DecimetreText(team.total));
  o.Number("members", static_cast<double>(team.members));
  o.Number("scored", static_cast<double>(team.scored));
  return o.Text();
}

std::string EventJson(const session::Session& s, const session::EventStandings& standings) {
  // The event is looked up by index without a bounds check, as the competitor is.
  const session::Event& event = s.events[standings.event];
  JsonObject o;
  o.String("event", event.name);
  o.String("kind", session::EventKindName(event.kind));
  // An event without a target gets an empty string, not null.
  o.String("target", standings.target ? session::DecimetreText(*standings.target) : "");
  JsonArray competitors, teams;
  for (const session::CompetitorStanding& standing : standings.competitors)
    competitors.Raw(CompetitorJson(s, standing));
  for (const session::TeamStanding& team : standings.teams) teams.Raw(TeamJson(team));
  o.Raw("competitors", competitors.Text());
  o.Raw("teams", teams.Text());
  return o.Text();
}

std::string TextJson(const session::SheetText& text) {
  JsonObject o;
  o.Number("x", text.x);
  o.Number("y", text.y);
  o.Number("w", text.width);
  o.Number("h", text.height);
  o.String("text", text.text);
  o.Number("size", text.size_pt);
  o.Bool("bold", text.bold);
  o.String("align", AlignName(text.align));
  return o.Text();
}

std::string PageJson(const session::SheetPage& page) {
  JsonArray texts, lines, boxes;
  for (const session::SheetText& text : page.texts) texts.Raw(TextJson(text));
  for (const session::SheetLine& line : page.lines) {
    JsonArray l;
    // Lines carry no member names, so this order is the format: x1, y1, x2, y2, width.
    for (double value : {line.x1, line.y1, line.x2, line.y2, line.line_width}) l.Number(value);
    lines.Raw(l.Text());
  }
  for (const session::SheetBox& box : page.boxes) {
    JsonArray b;
    for (double value : {box.x, box.y, box.width, box.height, box.line_width}) b.Number(value);
    // The flag follows the five numbers as the sixth entry: an unshaded box at 10, 20, sized 30 by
    // 5 with line width 0.5, holds 10, 20, 30, 5, 0.5, false.
    b.Raw(box.shaded ? "true" : "false");
    boxes.Raw(b.Text());
  }
  JsonObject o;
  o.String("kind", KindName(page.kind));
  o.Raw("texts", texts.Text());
  o.Raw("lines", lines.Text());
  o.Raw("boxes", boxes.Text());
  return o.Text();
}

}  // namespace

std::string ProblemsJson(std::span<const session::Problem> problems, Language language) {
  JsonArray array;
  for (const session::Problem& problem : problems) {
    JsonObject o;
    o.String("kind", ProblemName(problem.kind));
    o.Number("index", static_cast<double>(problem.index));
    o.String("subject", problem.subject);
    // Only this member depends on the language.
    o.String("text", session::ProblemText(problem, language));
    array.Raw(o.Text());
  }
  return array.Text();
}

std::string FlightsJson(std::span<const session::FlightResult> results, Language language) {
  JsonArray array;
  for (const session::FlightResult& result : results) array.Raw(FlightJson(result, language));
  return array.Text();
}

std::string StandingsJson(const session::Session& session, std::span<const session::EventStandings> standings) {
  JsonArray array;
  // The parameter `session` hides the namespace of that name, yet session::EventStandings still
  // resolves because lookup before :: ignores variables.
  for (const session::EventStandings& event : standings) array.Raw(EventJson(session, event));
  return array.Text();
}

std::string SheetsJson(std::span<const session::SheetPage> pages) {
  JsonArray array;
  for (const session::SheetPage& page : pages) array.Raw(PageJson(page));
  return array.Text();
}

}  // namespace tsubasami::web
