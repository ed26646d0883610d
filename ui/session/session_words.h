// The session window's own words, in Japanese and English; the columns' names, statuses,
// methods and rules come from session/ (session_texts.h, sheets/sheet_words.h), as the
// sheets and the tool say them.
//   WindowWords(kJapanese).save -> "保存(&S)"     WindowWords(kEnglish).save -> "&Save"
#pragma once

#include <string_view>

#include "present/language.h"

namespace tsubasami {

struct TSessionWindowWords {
  std::string_view title;  // "大会の記録" / "Launch day"
  std::string_view untitled;
  std::string_view menu_file, menu_edit;
  std::string_view new_session, open, save, save_as, import_roster, export_flights, export_standings, sheets,
      close;
  std::string_view add_flight, add_competitor, add_event, delete_row;
  std::string_view tab_setup, tab_roster, tab_flights, tab_standings;
  std::string_view session_title, date, method, l1, l2, baseline, eye_height, rule, events, target;
  std::string_view session_files, csv_files, table_files, pdf_files;
  std::string_view unsaved_question;  // "変更が保存されていません。保存しますか？"
  std::string_view recover_question;  // "前回、保存されずに終わった大会の記録があります。…"
  std::string_view open_failed, save_failed, import_failed;
  std::string_view autosave_failed;  // "{1}" the reason
  std::string_view opened_from;      // the menu entry in the main window: "大会の記録…"
  std::string_view problems;         // "設定の問題:"
};

const TSessionWindowWords& WindowWords(present::Language language);

}  // namespace tsubasami
