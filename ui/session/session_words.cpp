/*
 * Holds the session window's texts as two constant tables, one a language, and picks one by
 * language. Callers take a field and turn it into a QString with ShownText, or fill its "{1}"
 * first. An "&" marks the letter that works with Alt in a menu, and the file filters keep their
 * patterns in parentheses because Qt's file dialogs read them from there. A field left out of a
 * table would still compile and show as empty text.
 */
#include "ui/session/session_words.h"

namespace tsubasami {
namespace {

// Japanese labels have no Latin letter to underline, so the Alt letter follows in parentheses, as
// in "保存(&S)". Within one menu each letter is used once. The initializers must keep the order of
// the struct's fields, as C++ requires.
constexpr TSessionWindowWords kJapanese = {
    .title = "大会の記録",
    .untitled = "無題",
    .menu_file = "ファイル(&F)",
    .menu_edit = "編集(&E)",
    .new_session = "新規(&N)",
    .open = "開く(&O)…",
    .save = "保存(&S)",
    .save_as = "名前を付けて保存(&A)…",
    .import_roster = "名簿・飛行表を読み込む(&I)…",
    .export_flights = "飛行を CSV に書き出す…",
    .export_standings = "順位を CSV に書き出す…",
    .sheets = "用紙を PDF に書き出す(&P)…",
    .close = "閉じる(&C)",
    .add_flight = "飛行を追加(&F)",
    .add_competitor = "選手を追加(&R)",
    .add_event = "種目を追加(&V)",
    .delete_row = "行を削除(&D)",
    .tab_setup = "設定",
    .tab_roster = "名簿",
    .tab_flights = "飛行",
    .tab_standings = "順位",
    .session_title = "大会名",
    .date = "日付",
    .method = "方法",
    .l1 = "L1 (m)",
    .l2 = "L2 (m)",
    .baseline = "基線 L (m)",
    .eye_height = "目の高さ 観測点{1} (m)",
    .rule = "ロスト・一致しないとき",
    .events = "種目",
    .target = "目標高度 (m)",
    .session_files = "大会の記録 (*.tsubasami-session.json *.json)",
    .csv_files = "CSV (*.csv)",
    .table_files = "表 (*.csv *.tsv *.txt *.xlsx *.ods)",
    .pdf_files = "PDF (*.pdf)",
    .unsaved_question = "変更が保存されていません。保存しますか？",
    .recover_question =
        "前回、保存されないまま終わった大会の記録があります。復元しますか？\n"
        "「いいえ」を選ぶと、その記録は消えます。",
    .open_failed = "開けません",
    .save_failed = "保存できません",
    .import_failed = "読み込めません",
    .autosave_failed = "自動保存できません: {1}",
    .opened_from = "大会の記録…",
    .problems = "設定の問題: ",
};

// The Alt letters are the same as in the Japanese table, which is why some sit inside a word:
// "competito&r" keeps R and "e&vent" keeps V. A letter changed here should be changed there too,
// and the file patterns should stay equal.
constexpr TSessionWindowWords kEnglish = {
    .title = "Launch day",
    .untitled = "Untitled",
    .menu_file = "&File",
    .menu_edit = "&Edit",
    .new_session = "&New",
    .open = "&Open…",
    .save = "&Save",
    .save_as = "Save &As…",
    .import_roster = "&Import roster or flight table…",
    .export_flights = "Export flights as CSV…",
    .export_standings = "Export standings as CSV…",
    .sheets = "Write the sheets as &PDF…",
    .close = "&Close",
    .add_flight = "Add &flight",
    .add_competitor = "Add competito&r",
    .add_event = "Add e&vent",
    .delete_row = "&Delete row",
    .tab_setup = "Setup",
    .tab_roster = "Roster",
    .tab_flights = "Flights",
    .tab_standings = "Standings",
    .session_title = "Title",
    .date = "Date",
    .method = "Method",
    .l1 = "L1 (m)",
    .l2 = "L2 (m)",
    .baseline = "Baseline L (m)",
    .eye_height = "Eye height, station {1} (m)",
    .rule = "Lost or not closed",
    .events = "Events",
    .target = "Target (m)",
    .session_files = "Launch days (*.tsubasami-session.json *.json)",
    .csv_files = "CSV (*.csv)",
    .table_files = "Tables (*.csv *.tsv *.txt *.xlsx *.ods)",
    .pdf_files = "PDF (*.pdf)",
    .unsaved_question = "The changes are not saved. Save them?",
    .recover_question =
        "A launch day was left unsaved when the program last ended. Restore it?\n"
        "If you choose No, it is deleted.",
    .open_failed = "Cannot open",
    .save_failed = "Cannot save",
    .import_failed = "Cannot import",
    .autosave_failed = "Cannot save the safety copy: {1}",
    .opened_from = "Launch day…",
    .problems = "Setup problems: ",
};

}  // namespace

// Any language other than Japanese gets the English table. The reference is to a constant that
// lives as long as the program, so callers may keep it and the views in it.
const TSessionWindowWords& WindowWords(present::Language language) {
  return language == present::Language::kJapanese ? kJapanese : kEnglish;
}

}  // namespace tsubasami
