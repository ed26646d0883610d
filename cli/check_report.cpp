#include "cli/check_report.h"

#include <cmath>
#include <optional>

#include "cli/messages/messages.h"
#include "present/figure_text.h"

namespace tsubasami::cli {
namespace {

using present::DegreesText;
using present::OneDecimal;

constexpr std::string_view kNoFigure = "—";

std::string Metres(std::optional<double> metres) {
  return metres && std::isfinite(*metres) ? OneDecimal(*metres) + " m" : std::string(kNoFigure);
}

std::string VerdictText(const TMeasurementCheck& check) {
  switch (check.verdict) {
    case cvClosed: return Tr("closed: the stations agree within 10 %");
    case cvOpen: return Tr("open: the stations disagree by more than 10 %; look for exchanged or misread angles");
    case cvWeakGeometry:
      return Format(
          Tr("weak-geometry: the sight lines are too close to parallel to fix the foot; they cross at {1}°"),
          {OneDecimal(check.crossingDegrees.value_or(0.0))});
    case cvBehindStation:
      return Tr(
          "behind-station: the sight lines meet behind a station, or an elevation is not between 0° and 90°");
    case cvNoCheck: break;
  }
  if (!check.crossingDegrees) return Tr("no-check: a station stands at or behind the launch point");
  if (!check.sighting) return Tr("no-check: the stations' heights are too large to compare");
  return Tr("no-check: an elevation is within 5° of the horizon or the zenith");
}

std::string ClosureLine(const TMeasurementCheck& check) {
  const std::string closure =
      check.closurePercent ? OneDecimal(*check.closurePercent) + " %" : std::string(kNoFigure);
  return Format(Tr("closure: {1} ({2})"), {closure, VerdictText(check)}) + "\n";
}

std::string FootLine(const TTriangulation& sighting) {
  return Format(Tr("foot: {1} along the first line, {2} along the second"),
                {Metres(sighting.foot.x), Metres(sighting.foot.y)}) +
         "\n";
}

// "±2.7 m (1.3 %)", the per cent of the answer's height where there is one.
std::string BandFigure(double metres, std::optional<double> height) {
  if (!height || !(*height > 0)) return "±" + OneDecimal(metres) + " m";
  return Format(Tr("±{1} m ({2} %)"), {OneDecimal(metres), OneDecimal(metres / *height * 100)});
}

std::string BandLine(const TMeasurementCheck& check) {
  const std::string degrees = DegreesText(check.reading_error_degrees);
  if (!check.band.rss) {
    return Format(Tr("height error for readings off by ±{1}: — (a reading error this large could take an "
                     "elevation past the horizon or the zenith)"),
                  {degrees}) +
           "\n";
  }
  const std::string rss = BandFigure(*check.band.rss, check.height);
  const std::string worst =
      check.band.worst ? BandFigure(*check.band.worst, check.height) : std::string(kNoFigure);
  return Format(Tr("height error for readings off by ±{1}: {2}, worst case {3}"), {degrees, rss, worst}) + "\n";
}

}  // namespace

std::string CheckReport(const TMeasurementCheck& check) {
  const auto& s = check.sighting;
  std::string report;
  report += Format(Tr("station 1 height: {1}"), {Metres(s ? std::optional(s->h1) : std::nullopt)}) + "\n";
  report += Format(Tr("station 2 height: {1}"), {Metres(s ? std::optional(s->h2) : std::nullopt)}) + "\n";
  report += ClosureLine(check);
  if (s) report += FootLine(*s);
  return report + BandLine(check);
}

}  // namespace tsubasami::cli
