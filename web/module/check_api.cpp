/*
 * Converts six texts to numbers, runs the measurement check on them and writes the outcome, its
 * Japanese wording and a drawn plan as one JSON object. tsubasami_check fills in the usual picture
 * size and hands over to tsubasami_check_sized, which does the work. CheckJson builds the reply
 * from nested values made by the smaller functions, and KeepReply holds the result for JavaScript.
 */
#include "web/module/check_api.h"

#include <string>

#include "calc/convert_texts.h"
#include "calc/decimal_separator.h"
#include "calc/measurement_check.h"
#include "present/check_texts.h"
#include "present/plan_drawing.h"
#include "web/module/json_text.h"
#include "web/module/plan_json.h"
#include "web/module/reply_buffer.h"

namespace tsubasami::web {
namespace {

constexpr present::Language kPageLanguage = present::Language::kJapanese;
// The plan's picture unless asked otherwise: 26 text heights of 16 units square, as
// the window draws it at its usual size.
constexpr double kPlanTextHeight = 16;
constexpr double kPlanSide = 26 * kPlanTextHeight;

struct PlanSize {
  double width, height, text_height;
};

std::string InputJson(const TAltitudeInput& input) {
  JsonObject json;
  json.Number("L1", input.L1);
  json.Number("L2", input.L2);
  json.Number("T1", input.T1);
  json.Number("T2", input.T2);
  json.Number("P1", input.P1);
  json.Number("P2", input.P2);
  return json.Text();
}

// Needs a sighting to exist; CheckJson writes null in its place when the check has none.
std::string SightingJson(const TTriangulation& sighting) {
  JsonObject json;
  json.Number("footX", sighting.foot.x);
  json.Number("footY", sighting.foot.y);
  json.Number("d1", sighting.d1);
  json.Number("d2", sighting.d2);
  json.Number("h1", sighting.h1);
  json.Number("h2", sighting.h2);
  return json.Text();
}

// [["観測点1からの高さ h1", "189.4 m"], …]
std::string FiguresJson(const TMeasurementCheck& check) {
  // Each row becomes a two-item array rather than an object member, which keeps the rows in the
  // order CheckFigures gives them.
  JsonArray rows;
  for (const present::FigureRow& row : present::CheckFigures(check, kPageLanguage)) {
    JsonArray pair;
    pair.String(row.name);
    pair.String(row.value);
    rows.Raw(pair.Text());
  }
  return rows.Text();
}

// Nested parts go in through Raw because they are JSON already; String would quote them as text.
// Number writes null for a figure that is missing or not finite.
std::string CheckJson(const TAltitudeInput& input, const TMeasurementCheck& check, const PlanSize& plan) {
  JsonObject json;
  json.Bool("converted", true);
  json.Raw("input", InputJson(input));
  json.String("verdict", VerdictName(check.verdict));
  json.Number("crossingDegrees", check.crossingDegrees);
  json.Raw("sighting", check.sighting ? SightingJson(*check.sighting) : "null");
  json.Number("closurePercent", check.closurePercent);
  json.Number("height", check.height);
  json.Number("readingError", check.reading_error_degrees);
  json.Number("bandRss", check.band.rss);
  json.Number("bandWorst", check.band.worst);
  json.Raw("figures", FiguresJson(check));
  json.String("words", present::VerdictWords(check, kPageLanguage));
  json.String("summary", present::CheckSummary(check, kPageLanguage));
  json.Raw("plan",
           PlanJson(present::DrawPlan(input, check, plan.width, plan.height, plan.text_height, kPageLanguage)));
  return json.Text();
}

}  // namespace
}  // namespace tsubasami::web

const char* tsubasami_check(const char* l1, const char* l2, const char* t1, const char* t2, const char* p1,
                            const char* p2, int decimal_separator, double reading_error) {
  using tsubasami::web::kPlanSide;
  return tsubasami_check_sized(l1, l2, t1, t2, p1, p2, decimal_separator, reading_error, kPlanSide, kPlanSide,
                               tsubasami::web::kPlanTextHeight);
}

const char* tsubasami_check_sized(const char* l1, const char* l2, const char* t1, const char* t2, const char* p1,
                                  const char* p2, int decimal_separator, double reading_error, double plan_width,
                                  double plan_height, double plan_text_height) {
  using namespace tsubasami;
  // Set before ConvertTexts, which reads the numbers in the texts.
  SetDecimalSeparator(static_cast<char>(decimal_separator));
  const TextConversion conversion = ConvertTexts({l1, l2, t1, t2, p1, p2});
  // A text that does not convert ends the call before the check, so the reply has this single
  // member and the page must look at it first.
  if (!conversion.Converted()) return web::KeepReply(R"({"converted":false})");
  web::PlanSize plan{plan_width, plan_height, plan_text_height};
  // Written as a negated test because a comparison with NaN is false. One bad size replaces all
  // three: 800 × 0 with text 20 is drawn as 416 × 416 with text 16.
  if (!(plan.width > 0 && plan.height > 0 && plan.text_height > 0))  // NaN as well: the usual size
    plan = {web::kPlanSide, web::kPlanSide, web::kPlanTextHeight};
  return web::KeepReply(
      web::CheckJson(conversion.values, CheckMeasurement(conversion.values, reading_error), plan));
}
