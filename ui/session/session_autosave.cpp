/*
 * Keeps a single copy of the session at one fixed path, which writing, clearing and reading back
 * share.
 */
#include "ui/session/session_autosave.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <variant>

#include "session/session_file.h"
#include "ui/session/session_files.h"
#include "ui/session/session_language.h"

namespace tsubasami {

QString TSessionAutosave::Path() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/autosave.tsubasami-session.json");
}

QString TSessionAutosave::Write(const session::Session& session) {
  // The result needs no check here: without the folder WriteAtomically cannot open its file and
  // returns the reason.
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  return WriteAtomically(Path(), session::WriteSessionFile(session));
}

void TSessionAutosave::Clear() { QFile::remove(Path()); }

std::optional<session::Session> TSessionAutosave::LeftBehind() {
  if (!QFile::exists(Path())) return std::nullopt;
  std::variant<session::Session, QString> read = ReadSessionPath(Path(), SessionLanguage());
  // The reason a copy does not read is dropped; the caller sees none, as if no copy existed.
  if (auto* session = std::get_if<session::Session>(&read)) return std::move(*session);
  return std::nullopt;
}

}  // namespace tsubasami
