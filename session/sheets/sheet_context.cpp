/*
 * Supplies the wording and the page heading that a session's sheets have in common. The text
 * functions only read the context and return a string, built from the session's own entries and
 * the patterns in SheetWords. Heading is the one that draws: it opens a page and leaves pages.y
 * below its rule, where the caller goes on.
 */
#include "session/sheets/sheet_context.h"

#include "calc/format_height.h"
#include "present/text_pattern.h"
#include "session/reading_conversion.h"

namespace tsubasami::session {
namespace {

// L/2 with one decimal, or "—" when L is no length.
std::string HalfText(std::string_view baseline) {
  const ConvertedLength length = ConvertLength(baseline);
  if (length.problem != TextProblem::kNone) return "—";
  return FormatHeight(length.metres * 0.5);
}

}  // namespace

// Distances are printed as typed, even when they are no valid length. With baseline "50" the
// pattern gets "50" and the half "25.0"; with "abc" it gets "abc" and a dash.
std::string SetupLine(const SheetContext& context) {
  const Setup& setup = context.session.setup;
  const std::string line =
      setup.method == Method::kTwoLine
          ? present::Format(context.words.setup_two_line, {setup.l1, setup.l2})
          : present::Format(context.words.setup_baseline, {setup.baseline, HalfText(setup.baseline)});
  return std::string(MethodWords(setup.method, context.language)) + "  " + line + "  " +
         present::Format(context.words.rule, {RuleWords(setup.rule, context.language)});
}

std::string MethodRemark(const SheetContext& context) {
  return std::string(context.session.setup.method == Method::kBaseline ? context.words.baseline_formula
                                                                       : context.words.two_line_remark);
}

std::string EyeRemark(const SheetContext& context) {
  const Setup& setup = context.session.setup;
  if (setup.method != Method::kBaseline || (setup.eye_height[0].empty() && setup.eye_height[1].empty())) return {};
  // Reached only if at least one station has an eye height; the other is then shown as "0".
  // Heights "1.5" and "" give 1.5 and 0.
  const auto eye = [](const std::string& text) { return text.empty() ? std::string("0") : text; };
  return present::Format(context.words.eye_remark, {eye(setup.eye_height[0]), eye(setup.eye_height[1])});
}

std::string EventLine(const Event& event, Language language, const SheetWords& words) {
  std::string kind(EventKindWords(event.kind, language));
  if (event.kind == EventKind::kTarget)
    kind += std::string(language == Language::kJapanese ? "、" : ", ") +
            present::Format(words.target_of, {event.target});
  return event.name + (language == Language::kJapanese ? "（" + kind + "）" : " (" + kind + ")");
}

void Heading(PageMaker& pages, const SheetContext& context, std::string_view title) {
  pages.NewPage();
  constexpr double kHeight = 9.0;
  pages.Text(kPageMarginMm, pages.y, 80, kHeight, title, 14, true);
  std::string right = context.session.title;
  // The two spaces go in only between a title and a date, so either one alone stands without
  // padding.
  if (!context.session.date.empty()) right += (right.empty() ? "" : "  ") + context.session.date;
  pages.Text(kPageMarginMm + 82, pages.y, kContentWidthMm - 82, kHeight, right, 10, false, Align::kRight);
  pages.y += kHeight;
  pages.Line(kPageMarginMm, pages.y, kPageMarginMm + kContentWidthMm, pages.y, 0.4);
  // The heading takes 11 mm in all, 9 for the text and 2 below the rule. Callers place their
  // content from the new pages.y, so a change here moves everything under it and lowers what fits
  // on a page.
  pages.y += 2;
}

}  // namespace tsubasami::session
