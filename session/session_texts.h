// What the faces say about a session, in Japanese and English: a flight's status and
// why, the session's problems, a session file's error and a flight table's problems.
// The sheets take their words from here too (session/sheets/).
//   StatusWords(valid)                          -> "有効" / "valid"
//   ResultWords(station 2 lost, rule re-flight) -> "再飛行：観測点2がロスト"
//                                                  / "re-flight: station 2 lost the track"
//   ResultWords(check open, rule no-score)      -> "記録なし：一致が確かめられない（食い違っている）"
//   ProblemText({kBadDistance, 0, "L1"})        -> "L1 が 0 より大きい長さ（m）ではありません"
//                                                  / "L1 is not a length above 0 m"
//   FileErrorText(unknown "phy", flights[0].stations[1], line 12 column 30)
//     -> flights[0].stations[1].phy (line 12, column 30): "phy" is not part of the format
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

// The status with its reason in a short line: "有効", "記録なし: 一致が確かめられない（食い違っている）".
std::string ResultWords(const FlightResult& result, Language language);

std::string ProblemText(const Problem& problem, Language language);
std::string FileErrorText(const FileError& error, Language language);
std::string TableProblemText(const TableProblem& problem, Language language);

}  // namespace tsubasami::session
