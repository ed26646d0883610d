#include "cli/check_report.h"

#include <charconv>
#include <cstdlib>
#include <optional>

namespace tsubasami::cli {
namespace {

std::string Fixed(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  return std::string(text, result.ptr);
}

std::string Degrees(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, result.ptr) + "°";
}

std::string Metres(std::optional<double> metres) { return metres ? Fixed(*metres) + " m" : "—"; }

// The words of one language.
struct TReportTexts {
  const char* station1;
  const char* station2;
  const char* closure;
  const char* foot;
  const char* along_first;   // between the two foot figures
  const char* along_second;  // after the second
  const char* band_before;   // before δ
  const char* band_after;    // after δ
  const char* worst;
  const char* no_band;
  const char* verdict[5];    // in TCheckVerdict order
  const char* weak_crossing;  // before the crossing angle in weak geometry
  const char* no_station;     // no-check: a station not on its line
  const char* too_large;      // no-check: figures beyond the range of double
  const char* open_paren;
  const char* close_paren;
};

constexpr TReportTexts kEnglish{
    "station 1 height: ", "station 2 height: ", "closure: ", "foot: ", " along the first line, ",
    " along the second", "height error for readings off by ±", ": ", ", worst case ",
    "— (a reading error this large could take an elevation past the horizon or the zenith)",
    {"closed: the stations agree within 10 %",
     "open: the stations disagree by more than 10 %; look for exchanged or misread angles",
     "weak-geometry: the sight lines are too close to parallel to fix the foot",
     "behind-station: the sight lines meet behind a station, or an elevation is not between 0° and 90°",
     "no-check: an elevation is within 5° of the horizon or the zenith"},
    "; they cross at ", "no-check: a station stands at or behind the launch point",
    "no-check: the stations' heights are too large to compare", " (", ")"};

constexpr TReportTexts kJapanese{
    "観測点1からの高さ: ", "観測点2からの高さ: ", "閉合差: ", "足の位置: 第1の線に沿って ", "、第2の線に沿って ", "",
    "読み取り誤差 ±", " での幅: ", "、最悪 ", "—（この読み取り誤差では仰角が水平か真上を越えることがあります）",
    {"閉じている: 二つの観測点の高さが 10 % 以内で一致",
     "開いている: 10 % を超えて食い違う。角度の入れ違いや読み違いを確かめてください",
     "視線がほぼ平行: 足の位置が定まりません",
     "観測点の後ろで交わる: 視線が観測点の後ろで交わるか、仰角が 0° から 90° の外です",
     "確認できない: 仰角が水平か真上から 5° 以内です"},
    "。交わる角 ", "確認できない: 観測点が発射点かその向こうにあります",
    "確認できない: 観測点の高さが数として大きすぎます", "（", "）"};

std::string VerdictText(const TMeasurementCheck& check, const TReportTexts& t) {
  if (check.verdict == cvNoCheck && !check.crossingDegrees) return t.no_station;
  if (check.verdict == cvNoCheck && !check.sighting) return t.too_large;
  std::string text = t.verdict[static_cast<int>(check.verdict)];
  if (check.verdict == cvWeakGeometry) text += t.weak_crossing + Fixed(*check.crossingDegrees) + "°";
  return text;
}

std::string BandFigure(double metres, std::optional<double> height, const TReportTexts& t) {
  std::string text = "±" + Fixed(metres) + " m";
  if (height && *height > 0) text += t.open_paren + Fixed(metres / *height * 100) + " %" + t.close_paren;
  return text;
}

std::string BandLine(const TMeasurementCheck& check, const TReportTexts& t) {
  std::string line = t.band_before + Degrees(check.reading_error_degrees) + t.band_after;
  if (!check.band.rss) return line + t.no_band + "\n";
  line += BandFigure(*check.band.rss, check.height, t);
  line += t.worst + (check.band.worst ? BandFigure(*check.band.worst, check.height, t) : std::string("—"));
  return line + "\n";
}

}  // namespace

ReportLanguage LanguageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("ja") ? ReportLanguage::kJapanese : ReportLanguage::kEnglish;
  }
  return ReportLanguage::kEnglish;
}

std::string CheckReport(const TMeasurementCheck& check, ReportLanguage language) {
  const TReportTexts& t = language == ReportLanguage::kJapanese ? kJapanese : kEnglish;
  const auto& s = check.sighting;
  std::string report;
  report += t.station1 + Metres(s ? std::optional(s->h1) : std::nullopt) + "\n";
  report += t.station2 + Metres(s ? std::optional(s->h2) : std::nullopt) + "\n";
  report += t.closure + (check.closurePercent ? Fixed(*check.closurePercent) + " %" : std::string("—")) +
            t.open_paren + VerdictText(check, t) + t.close_paren + "\n";
  if (s) report += t.foot + Metres(s->foot.x) + t.along_first + Metres(s->foot.y) + t.along_second + "\n";
  return report + BandLine(check, t);
}

std::string_view CheckHelpText() {
  return "\n"
         "Checking a measurement:\n"
         "       tsubasami-calc --check [--reading-error DEG] [--] L1 L2 θ1 θ2 φ1 φ2\n"
         "\n"
         "  --check         After the answer, check the measurement: each station's own\n"
         "                  height from the foot where the two sight lines meet, their\n"
         "                  closure |h1 - h2| / (h1 + h2) with its verdict (closed up to\n"
         "                  10 %, open, weak-geometry, behind-station, no-check), the foot's\n"
         "                  position and how far a reading error moves the answer. The\n"
         "                  report is in Japanese under a Japanese locale.\n"
         "  --reading-error DEG\n"
         "                  The reading error for --check, in degrees (default 0.5).\n";
}

}  // namespace tsubasami::cli
