// What the faces say about a session, in Japanese and English: a flight's status and
// why, the session's problems, a session file's error and a flight table's problems.
// The sheets take their words from here too (session/sheets/).
//   StatusWords(valid)                           -> "有効" / "valid"
//   ResultWords(lost station 2, re-flight rule)  -> "再飛行: 観測点2がロスト" / "re-flight: station 2 lost the
//   track" ProblemText({kBadDistance, 0, "L1"})         -> "L1 が正しい長さ（0 より大きい m）ではありません"
//   FileErrorText(kUnknownMember "phy" at flights[0].stations[1]) -> "flights[0].stations[1].phy (12行目 8文字目):
//   この形式にない項目「phy」です"
#pragma once

#include <string>
#include <string_view>

#include "present/language.h"
#include "session/flight_result.h"
#include "session/flight_table.h"
#include "session/session_file.h"
#include "session/session_problems.h"

namespace tsubasami::session {

using present::Language;

std::string_view StatusWords(FlightStatus status, Language language);
std::string_view MethodWords(Method method, Language language);
std::string_view RuleWords(LostRule rule, Language language);
std::string_view EventKindWords(EventKind kind, Language language);

// The status with its reason in a short line: "有効", "記録なし: 閉じていない（開いている）".
std::string ResultWords(const FlightResult& result, Language language);

std::string ProblemText(const Problem& problem, const Session& session, Language language);
std::string FileErrorText(const FileError& error, Language language);
std::string TableProblemText(const TableProblem& problem, Language language);

}  // namespace tsubasami::session
