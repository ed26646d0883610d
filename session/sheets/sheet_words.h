// The sheets' fixed words, in Japanese and English.
#pragma once

#include <string_view>

#include "present/language.h"

namespace tsubasami::session {

struct SheetWords {
  std::string_view record_title;     // "飛行記録"
  std::string_view standings_title;  // "順位表"
  std::string_view form_title;       // "観測点{1} 記録用紙"
  std::string_view tangent_title;    // "正接表（観測点{1}）"
  std::string_view forms_footer;     // "観測点の記録用紙": the footer of every form
  std::string_view tangent_footer;   // "正接表"
  std::string_view event, bib, name, team, attempt, reflight, station, theta, phi;
  std::string_view station_height, reader_signature, method, height, verdict, status, note;
  std::string_view recorder_signature, judge_signature;
  std::string_view yes;   // "再" / "yes": a re-flight
  std::string_view lost;  // "ロスト"
  std::string_view rank, result_height, distance, total, scored_members, teams, no_result;
  std::string_view attempt_n;         // "{1} 回目"
  std::string_view reflight_column;   // "再飛行"
  std::string_view reader_name;       // "読み取り係"
  std::string_view form_hint;         // how to fill the form
  std::string_view tangent_height;    // "高さ [m]"
  std::string_view tan;               // "tan φ"
  std::string_view page;              // "{1} / {2}"
  std::string_view no_flights;        // "飛行はまだありません"
  std::string_view baseline_formula;  // the method's remark for a baseline record
  std::string_view eye_remark;        // "目の高さ 観測点1 {1} m、観測点2 {2} m を足しています"
  std::string_view two_line_remark;   // the two-line record's remark
  std::string_view setup_two_line;    // "L1 = {1} m、L2 = {2} m"
  std::string_view setup_baseline;    // "基線 L = {1} m（L/2 = {2} m）"
  std::string_view rule;              // "ロスト・一致が確かめられないとき: {1}"
  std::string_view target_of;         // "目標 {1} m"
  std::string_view team_remark;       // how team totals count
};

const SheetWords& WordsFor(present::Language language);

}  // namespace tsubasami::session
