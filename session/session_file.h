// The session file: one launch day in UTF-8 JSON, the same for every face, so that any
// face opens a file another wrote. docs/user-guide.md describes it for users.
//
//   {
//     "format": "tsubasami-session",
//     "version": 1,
//     "title": "校内ロケット大会", "date": "2025-07-12",
//     "setup": {"method": "two-line", "l1": "300", "l2": "400", "rule": "re-flight"},
//     "events": [{"name": "高度", "kind": "highest"},
//                {"name": "目標", "kind": "target", "target": "100"}],
//     "roster": [{"bib": "1", "name": "山田 花子", "team": "1班"}],
//     "flights": [{"bib": "1", "event": "高度", "attempt": 1,
//                  "stations": [{"theta": "30", "phi": "40"}, {"lost": true}],
//                  "reflight": false, "note": ""}]
//   }
//
// Figures are strings in the file's form ("." as the decimal point); a number in their
// place is taken as its text. Every member but "format" and "version" may be left out
// (an empty text, no flag, the two-line method, the rule "no-score", attempt 1).
// "setup" also takes "baseline" and "eye_heights" (two texts, "" for none). A member
// the format does not name, a wrong type, or a version above 1 is an error that names
// its place ("flights[2].stations[0].phi"); the reader never guesses.
// WriteSessionFile writes every member that holds something, in the order above, and
// ReadSessionFile(WriteSessionFile(s)) == s.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "session/json/json_reader.h"
#include "session/session.h"

namespace tsubasami::session {

inline constexpr std::string_view kFormatName = "tsubasami-session";
inline constexpr int kFormatVersion = 1;

enum class FileErrorKind {
  kJson,           // not JSON: `json` says what and where
  kNotASession,    // no "format": "tsubasami-session" at the top
  kNewerVersion,   // written by a newer version of the format
  kBadVersion,     // a version that is no whole number of 1 or more
  kWrongType,      // a member of the wrong JSON type
  kUnknownMember,  // a member the format does not name (`detail`)
  kBadValue,       // a name the format does not know ("method": "laser") or an attempt below 1
};

struct FileError {
  FileErrorKind kind = FileErrorKind::kJson;
  json::Error json = {};
  std::string path = {};    // "flights[2].stations[0]"; empty for the top
  std::string detail = {};  // the unknown member or the bad value
  json::Position at = {};   // where in the text
};

using SessionReadResult = std::variant<Session, FileError>;

SessionReadResult ReadSessionFile(std::string_view text);
std::string WriteSessionFile(const Session& session);

// Whether `text` looks like a session file rather than a table: its first byte after
// an optional byte order mark and whitespace is "{".
bool LooksLikeSessionFile(std::string_view text);

}  // namespace tsubasami::session
