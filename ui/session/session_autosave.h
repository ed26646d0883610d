// The session window's safety net: after every change the session is written beside
// the program's data (QStandardPaths::AppDataLocation, "autosave.tsubasami-session.json"),
// atomically, and the copy is removed when the window closes cleanly (saved, or the
// changes given up). A copy still there at the next start is what a crash, a power cut
// or a killed program left behind: it is offered back.
//   Write(s) then LeftBehind()   -> s (the program ended without Clear)
//   Write(s), Clear(), LeftBehind() -> none
//   a damaged copy               -> none, and the copy is kept for the user to look at
#pragma once

#include <QString>
#include <optional>

#include "session/session.h"

namespace tsubasami {

class TSessionAutosave {
 public:
  // The copy's path; its folder is made on the first Write.
  static QString Path();

  // Empty on success, else why the copy could not be written.
  static QString Write(const session::Session& session);
  static void Clear();

  // The session a previous run left behind, if it reads.
  static std::optional<session::Session> LeftBehind();
};

}  // namespace tsubasami
