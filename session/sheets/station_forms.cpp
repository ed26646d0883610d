// Blank forms for the stations' readers in the field, one set per event and station:
// the bibs and names pre-printed, columns for each attempt's readings and a re-flight;
// for the baseline method each station's form is followed by a tangent table of its
// heights, (L/2)·tan φ plus its eye height, for φ from 1° to 89°.
#include <string>
#include <vector>

#include "calc/altitude.h"
#include "calc/exceptions.h"
#include "calc/format_height.h"
#include "calc/math_functions.h"
#include "calc/round_to_double.h"
#include "present/text_pattern.h"
#include "session/arithmetic_scope.h"
#include "session/baseline_height.h"
#include "session/reading_conversion.h"
#include "session/sheets/sheet_context.h"

namespace tsubasami::session {
namespace {

constexpr double kFormRowMm = 8.0;
constexpr int kAttemptColumns = 2;  // then one for a re-flight

// Appends the group titles to `groups` as it builds the columns, so it must be called once per
// list; a second call would double the titles. The loop runs once more than kAttemptColumns, the
// last time for the re-flight. Both methods come to 186 mm: 18 + 44 + 3 × 36 + 16 for two lines,
// 18 + 50 + 3 × 24 + 46 for the baseline.
std::vector<Column> FormColumns(const SheetWords& w, bool two_line, std::vector<std::string>& groups) {
  std::vector<Column> columns = {{std::string(w.bib), 18, Align::kCenter},
                                 {std::string(w.name), two_line ? 44.0 : 50.0}};
  const double angle = two_line ? 18.0 : 24.0;
  for (int group = 0; group <= kAttemptColumns; ++group) {
    groups.push_back(group < kAttemptColumns ? present::Format(w.attempt_n, {std::to_string(group + 1)})
                                             : std::string(w.reflight_column));
    if (two_line) columns.push_back({"θ", angle});
    columns.push_back({"φ", angle});
  }
  columns.push_back({std::string(w.note), two_line ? 16.0 : 46.0});
  return columns;
}

void FormHeading(PageMaker& pages, const SheetContext& context, std::size_t station, const Event& event) {
  const SheetWords& w = context.words;
  Heading(pages, context, present::Format(w.form_title, {std::to_string(station + 1)}));
  pages.Text(kPageMarginMm, pages.y, kContentWidthMm, 6,
             std::string(w.event) + ": " + EventLine(event, context.language, w), 10, true);
  pages.y += 6;
  pages.Text(kPageMarginMm, pages.y, kContentWidthMm, 5, SetupLine(context), 8);
  pages.y += 5;
  // The empty values leave only the box and its label, to be filled in by hand.
  pages.LabelledCell(kPageMarginMm, pages.y, 93, 10, w.reader_name, "");
  pages.LabelledCell(kPageMarginMm + 93, pages.y, 93, 10, w.reader_signature, "");
  pages.y += 11;
  pages.Text(kPageMarginMm, pages.y, kContentWidthMm, 5, w.form_hint, 8);
  pages.y += 6;
}

void FormTableHeader(PageMaker& pages, const std::vector<Column>& columns, const std::vector<std::string>& groups,
                     bool two_line) {
  // The attempts' titles over their angle columns, the columns' own titles below.
  double x = kPageMarginMm + columns[0].width + columns[1].width;
  // Column 2 is the first angle column, and the angle columns are equally wide. A group spans θ
  // and φ, 2 × 18 = 36 mm, with two lines, and φ alone, 24 mm, with a baseline.
  const double group_width = (two_line ? 2 : 1) * columns[2].width;
  for (const std::string& group : groups) {
    pages.Cell(x, pages.y, group_width, 6, group, 8, Align::kCenter, true, true);
    x += group_width;
  }
  pages.y += 6;
  pages.Row(columns, {}, 6, 8, true);
}

void StationForm(PageMaker& pages, const SheetContext& context, std::size_t station, const Event& event) {
  const bool two_line = context.session.setup.method == Method::kTwoLine;
  std::vector<std::string> groups;
  const std::vector<Column> columns = FormColumns(context.words, two_line, groups);
  // Drawn before the loop, so an empty roster still gives a page with its heading and table
  // header.
  FormHeading(pages, context, station, event);
  FormTableHeader(pages, columns, groups, two_line);
  for (const Competitor& competitor : context.session.roster) {
    if (!pages.Fits(kFormRowMm)) {
      FormHeading(pages, context, station, event);
      FormTableHeader(pages, columns, groups, two_line);
    }
    // Only the bib and name are passed; Row draws the remaining columns as empty boxes for the
    // readings.
    pages.Row(columns, {competitor.bib, competitor.name}, kFormRowMm, 10);
  }
}

// tan φ with four decimals, from the same correctly rounded tangent as the heights.
std::string TangentText(const ComputationScope& scope, double radians) {
  // FormatHeight gives one decimal, so scaling by 1000 first keeps four decimals of the tangent.
  // The rest only moves the point within the digits.
  const double thousandfold = RoundToDouble(scope, MathTan(radians) * Extended(1000.0));
  std::string digits = FormatHeight(scope, thousandfold);  // tan × 1000 with one decimal
  digits.erase(digits.find('.'), 1);                       // tan × 10^4
  // At least five digits are needed so that one stands before the point: "17.5" becomes "175",
  // then "00175", then "0.0175". Longer strings are left alone, "57290.0" ending as "57.2900".
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  digits.insert(digits.size() - 4, ".");
  return digits;
}

void TangentTable(PageMaker& pages, const SheetContext& context, std::size_t station) {
  const SheetWords& w = context.words;
  const Setup& setup = context.session.setup;
  const ArithmeticScope arithmetic;
  const ConvertedLength baseline = ConvertLength(arithmetic.Scope(), setup.baseline);
  // Returns before Heading, so a baseline that cannot be converted gives no page at all and the
  // caller appends nothing.
  if (baseline.problem != TextProblem::kNone) return;
  // Stays empty when no eye height was typed for this station, which BaselineStationHeight is told
  // apart from a height of zero.
  std::optional<double> eye;
  if (!setup.eye_height[station].empty())
    eye = ConvertLength(arithmetic.Scope(), setup.eye_height[station]).metres;
  Heading(pages, context, present::Format(w.tangent_title, {std::to_string(station + 1)}));
  pages.Text(kPageMarginMm, pages.y, kContentWidthMm, 5, SetupLine(context), 8);
  pages.y += 5;
  // Without eye heights the remark is empty and nothing is drawn, but the cursor still moves, so
  // the table stands at the same place on either kind of page.
  pages.Text(kPageMarginMm, pages.y, kContentWidthMm, 4, EyeRemark(context), 7);
  pages.y += 5;
  constexpr int kRows = 30;
  const double top = pages.y;
  // Three blocks side by side, each 14 + 22 + 26 = 62 mm wide, read downwards: the first starts at
  // 1°, the second at 31°, the third at 61°.
  for (int group = 0; group < 3; ++group) {
    const double x = kPageMarginMm + group * 62.0;
    pages.Cell(x, top, 14, 7, "φ [°]", 8, Align::kCenter, true, true);
    pages.Cell(x + 14, top, 22, 7, w.tan, 8, Align::kCenter, true, true);
    pages.Cell(x + 36, top, 26, 7, w.tangent_height, 8, Align::kCenter, true, true);
    for (int row = 0; row < kRows; ++row) {
      const int degrees = group * kRows + row + 1;
      // The third block would end at 90°, where the tangent has no value, so it stops one row
      // short.
      if (degrees > 89) break;
      const double y = top + 7 + row * 7.5;
      const double radians = DegreesToRadians(arithmetic.Scope(), Extended(degrees));
      std::string height;
      try {
        height = FormatHeight(arithmetic.Scope(),
                              BaselineStationHeight(arithmetic.Scope(), baseline.metres, radians, eye));
      } catch (const EOverflow&) {
        height = "—";
      }
      pages.Cell(x, y, 14, 7.5, std::to_string(degrees), 9.5, Align::kCenter);
      pages.Cell(x + 14, y, 22, 7.5, TangentText(arithmetic.Scope(), radians), 9.5, Align::kRight);
      pages.Cell(x + 36, y, 26, 7.5, height, 9.5, Align::kRight);
    }
  }
  // The header and 30 rows take 7 + 225 = 232 mm, drawn without asking Fits, so more or taller
  // rows would have to be checked against the page.
  pages.y = top + 7 + kRows * 7.5;
}

}  // namespace

std::vector<SheetPage> StationFormPages(const SheetContext& context) {
  std::vector<SheetPage> all;
  for (const Event& event : context.session.events) {
    for (std::size_t station = 0; station < kStationCount; ++station) {
      // A PageMaker stamps one kind on its pages, and the footer's name follows from that kind, so
      // forms and tables need separate ones. A fresh one for each form also makes every event and
      // station start on its own page.
      PageMaker form(SheetKind::kStationForm);
      StationForm(form, context, station, event);
      for (SheetPage& page : form.Take()) all.push_back(std::move(page));
    }
  }
  // The heights depend on the setup and the station, not on the event, so the tables are made once
  // per station after all the forms. With three events a station has three sets of forms but one
  // table.
  if (context.session.setup.method == Method::kBaseline) {
    for (std::size_t station = 0; station < kStationCount; ++station) {
      PageMaker table(SheetKind::kTangentTable);
      TangentTable(table, context, station);
      for (SheetPage& page : table.Take()) all.push_back(std::move(page));
    }
  }
  return all;
}

}  // namespace tsubasami::session
