// The files of a session window, with the errors said in the window's language:
// reading a session file, writing any file atomically (a temporary file beside it,
// renamed over it once complete, so that a crash or a full disk never leaves half a
// file), and the exports' bytes.
//   ReadSessionPath("day.json")       -> the session, or "day.json: line 3, column 5: …"
//   WriteAtomically("day.json", text) -> "" once day.json holds exactly `text`
//   StandingsCsv(session)             -> the bytes tsubasami-calc --session … --standings writes
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <variant>

#include "present/language.h"
#include "session/session.h"

namespace tsubasami {

// A session file of at most 64 MiB, or the reason it cannot be opened.
std::variant<session::Session, QString> ReadSessionPath(const QString& path, present::Language language);

// Empty on success, else why not (the old file, if any, is left as it was).
QString WriteAtomically(const QString& path, std::string_view bytes);

// The flights with their statuses and heights, and the standings, as CSV in UTF-8.
std::string FlightsCsv(const session::Session& session);
std::string StandingsCsv(const session::Session& session);

}  // namespace tsubasami
