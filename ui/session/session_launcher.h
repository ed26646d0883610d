// How the calculator reaches the launch day's window: an entry 「大会の記録…」 at the end
// of the answer box's context menu (after the check's; no key of its own, so the main
// window's keys stay as they are), a session file named on the command line, and the
// offer, at start, of a session a crash left unsaved (session_autosave.h). One session
// window, made on first use, owned by the main window.
//   menu entry                      -> the window, empty or as last left
//   OpenFile("day.json")            -> the window showing day.json; a box says why not
//   OfferRecovery() after a crash   -> "restore it?": yes -> the window with the session,
//                                      unsaved; no -> the autosave deleted; the box
//                                      dismissed (or SIGTERM while it is up) -> kept
//   the main window closed          -> the session window closes first, asking about
//                                      unsaved changes; told to stay, both stay open
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace tsubasami {

class TSessionWindow;

class TSessionLauncher : public QObject {
  Q_OBJECT

 public:
  explicit TSessionLauncher(QWidget& form);

  QAction* MenuAction() const { return open_; }
  // Builds the window on first use, shows and activates it.
  TSessionWindow& OpenWindow();
  // Opens the session file at `path` in the window; false after a box saying why not.
  bool OpenFile(const QString& path);
  // What the user says to a session left unsaved: restore it, delete it, or neither (the
  // question dismissed, or the program ending while it was up): the copy is kept.
  enum class TRecoveryAnswer { kRestore, kDelete, kKeep };
  // When a session was left unsaved, asks (`ask`, by default a question box) whether to
  // restore it; true when it was restored.
  bool OfferRecovery(const std::function<TRecoveryAnswer()>& ask = {});

  TSessionWindow* Window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TRecoveryAnswer AskToRecover();
  void PlaceBesideForm();

  QWidget& form_;
  QAction* open_;
  TSessionWindow* window_ = nullptr;
};

}  // namespace tsubasami
