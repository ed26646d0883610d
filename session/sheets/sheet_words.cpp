/*
 * Holds the sheets' wording as two constant tables, one per language, and picks one of them by
 * language. Texts with {1} or {2} are patterns: the layout code fills them through
 * present::Format, in the order of the arguments it passes. The page pattern, for example, gets
 * the page's number first and the number of pages second. The other texts are drawn as they stand,
 * so a pattern needs a caller that fills it.
 */
#include "session/sheets/sheet_words.h"

namespace tsubasami::session {
namespace {

// clang-format off
constexpr SheetWords kJapanese{
    .record_title = "飛行記録", .standings_title = "順位表", .form_title = "観測点{1} 記録用紙",
    .tangent_title = "正接表（観測点{1}）", .forms_footer = "観測点の記録用紙", .tangent_footer = "正接表",
    .event = "種目", .bib = "ゼッケン", .name = "氏名", .team = "チーム", .attempt = "回", .reflight = "再飛行",
    .station = "観測点", .theta = "θ 水平角 [度]", .phi = "φ 仰角 [度]",
    .station_height = "観測点の高さ [m]", .reader_signature = "読み取り係の署名", .method = "方式",
    .height = "高さ h [m]", .verdict = "判定", .status = "記録", .note = "備考",
    .recorder_signature = "記録係の署名", .judge_signature = "審判・先生の署名",
    .yes = "再飛行", .lost = "ロスト",
    .rank = "順位", .result_height = "高さ [m]", .distance = "目標との差 [m]", .total = "合計 [m]",
    .scored_members = "記録のある人数", .teams = "チームの合計", .no_result = "記録なし",
    .attempt_n = "{1} 回目", .reflight_column = "再飛行", .reader_name = "読み取り係",
    .form_hint = "追跡できなかったときは「ロスト」と書いてください。読み取った角度はそのまま書きます。",
    .tangent_height = "高さ [m]", .tan = "tan φ", .page = "{1} / {2}",
    .no_flights = "飛行はまだありません",
    .baseline_formula = "基線法: 各観測点の高さ = (L/2)·tan φ、h は 2 つの平均（計算機の 2 本の線の方法とは別です）",
    .eye_remark = "目の高さ 観測点1 {1} m、観測点2 {2} m を各観測点の高さに足しています",
    .two_line_remark = "2 本の線の方法: h は計算機の答えそのもの、判定は測定の確認（読み取り誤差 ±0.5°）",
    .setup_two_line = "L1 = {1} m、L2 = {2} m", .setup_baseline = "基線 L = {1} m（L/2 = {2} m）",
    .rule = "ロスト・一致が確かめられないとき: {1}", .target_of = "目標 {1} m",
    .team_remark = "チームの合計はメンバーの記録の和です（記録のないメンバーは 0 m の飛行として数えます）",
};

// The designated initialisers must follow the order in which SheetWords declares its fields, or
// the table does not compile. A field left out compiles, but stays an empty view, and PageMaker
// draws nothing for empty text. A new word therefore has to be added to both tables by hand, and a
// pattern must keep the same placeholder numbers in both, since the callers pass the same
// arguments for either language.
constexpr SheetWords kEnglish{
    .record_title = "Flight record", .standings_title = "Standings", .form_title = "Station {1} form",
    .tangent_title = "Tangent table (station {1})", .forms_footer = "Station forms",
    .tangent_footer = "Tangent table",
    .event = "Event", .bib = "Bib", .name = "Name", .team = "Team", .attempt = "Attempt", .reflight = "Re-flight",
    .station = "Station", .theta = "θ horizontal [°]", .phi = "φ elevation [°]",
    .station_height = "Station height [m]", .reader_signature = "Reader's signature", .method = "Method",
    .height = "Height h [m]", .verdict = "Verdict", .status = "Result", .note = "Note",
    .recorder_signature = "Recorder's signature", .judge_signature = "Judge's or teacher's signature",
    .yes = "re-flight", .lost = "lost",
    .rank = "Rank", .result_height = "Height [m]", .distance = "From target [m]", .total = "Total [m]",
    .scored_members = "Members scored", .teams = "Team totals", .no_result = "no score",
    .attempt_n = "Attempt {1}", .reflight_column = "Re-flight", .reader_name = "Reader",
    .form_hint = "Write \"lost\" when the station lost the track. Write each angle as read.",
    .tangent_height = "Height [m]", .tan = "tan φ", .page = "{1} / {2}",
    .no_flights = "No flights yet",
    .baseline_formula = "Baseline method: each station's height = (L/2)·tan φ, h their mean (not the calculator's two-line method)",
    .eye_remark = "Eye heights added to each station's height: station 1 {1} m, station 2 {2} m",
    .two_line_remark = "Two-line method: h is the calculator's answer, the verdict the measurement check's (reading error ±0.5°)",
    .setup_two_line = "L1 = {1} m, L2 = {2} m", .setup_baseline = "Baseline L = {1} m (L/2 = {2} m)",
    .rule = "Lost or not closed: {1}", .target_of = "target {1} m",
    .team_remark = "A team's total is the sum of its members' results (a member without a valid flight counts as a flight of 0 m)",
};
// clang-format on

}  // namespace

// A language other than kJapanese gets the English table. The reference is to a constant that
// lives as long as the program, so SheetContext can keep it without owning a copy.
const SheetWords& WordsFor(present::Language language) {
  return language == present::Language::kJapanese ? kJapanese : kEnglish;
}

}  // namespace tsubasami::session
