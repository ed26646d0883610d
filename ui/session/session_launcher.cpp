/*
 * Ties the session window to the main form. The window is made when first needed and reused after
 * that; the menu action, OpenFile and OfferRecovery reach it through OpenWindow, which also places
 * a new one. An event filter on the form lets an open session window refuse the form's closing.
 */
#include "ui/session/session_launcher.h"

#include <QAction>
#include <QEvent>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include "ui/application.h"
#include "ui/session/session_autosave.h"
#include "ui/session/session_boxes.h"
#include "ui/session/session_language.h"
#include "ui/session/session_window.h"
#include "ui/session/session_words.h"
#include "ui/window_language.h"

namespace tsubasami {

TSessionLauncher::TSessionLauncher(QWidget& form)
    : QObject(&form), form_(form), open_(new QAction(ShownText(WindowWords(kWindowLanguage).opened_from), this)) {
  connect(open_, &QAction::triggered, this, [this] { OpenWindow(); });
  form_.installEventFilter(this);
}

bool TSessionLauncher::eventFilter(QObject* watched, QEvent* event) {
  // Only a visible session window is asked. If its close() is refused, the event is ignored and
  // kept from the form, so both windows stay open.
  if (watched == &form_ && event->type() == QEvent::Close && window_ && window_->isVisible() &&
      !window_->close()) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

TSessionWindow& TSessionLauncher::OpenWindow() {
  if (!window_) {
    window_ = new TSessionWindow(&form_, SessionLanguage());
    PlaceBesideForm();
  }
  // show() serves a new or hidden window; raise() and activateWindow() bring forward one that is
  // already open behind others.
  window_->show();
  window_->raise();
  window_->activateWindow();
  return *window_;
}

// Within the screen's free area, beside the main window on the side with the most room
// (right, left, below or above), over it when no side holds half the window's preferred
// 960 × 600; sized to the room, within that size.
void TSessionLauncher::PlaceBesideForm() {
  const QRect screen = form_.screen()->availableGeometry();
  const QRect main = form_.frameGeometry();
  // The room taken by title bar and borders, measured on the main window and assumed equal for the
  // session window.
  const QSize frame = form_.frameGeometry().size() - form_.size();
  const QSize wanted(960, 600);
  // QRect's right() and bottom() are the last pixels inside, hence the steps of 1: a main window
  // ending at x = 799 leaves a right side starting at 800. A side without room gets an invalid
  // size and counts as area 0.
  const QRect sides[4] = {QRect(QPoint(main.right() + 1, screen.top()), screen.bottomRight()),
                          QRect(screen.topLeft(), QPoint(main.left() - 1, screen.bottom())),
                          QRect(QPoint(screen.left(), main.bottom() + 1), screen.bottomRight()),
                          QRect(screen.topLeft(), QPoint(screen.right(), main.top() - 1))};
  const auto area = [&](const QRect& side) {
    const QSize fits = wanted.boundedTo(side.size() - frame);
    return fits.isValid() ? fits.width() * fits.height() : 0;
  };
  QRect room = screen;
  // While `room` is still the whole screen it counts as 0, so the first side that is large enough
  // wins over it. Half of 960 × 600 is 288,000, which 480 × 600 just reaches. On a tie the earlier
  // side stays.
  for (const QRect& side : sides)
    if (area(side) > area(room == screen ? QRect() : room) && area(side) * 2 >= wanted.width() * wanted.height())
      room = side;
  const QSize size = wanted.boundedTo(room.size() - frame);
  window_->resize(size);
  // Centred across the room and flush with its top. move() places the frame, so its width counts
  // too: a room of 1120, a window of 960 and a frame of 10 leave 75 on the left.
  window_->move(room.topLeft() + QPoint((room.width() - size.width() - frame.width()) / 2, 0));
}

bool TSessionLauncher::OpenFile(const QString& path) {
  TSessionWindow& window = OpenWindow();
  const QString failed = window.OpenFile(path);
  if (failed.isEmpty()) return true;
  // The session window stays open after a failure and owns the warning.
  WarnBox(&window, SessionLanguage(), ShownText(WindowWords(SessionLanguage()).open_failed), failed);
  return false;
}

TSessionLauncher::TRecoveryAnswer TSessionLauncher::AskToRecover() {
  const TSessionWindowWords& w = WindowWords(SessionLanguage());
  const QMessageBox::StandardButton answer =
      AskBox(&form_, SessionLanguage(), ShownText(w.title), ShownText(w.recover_question),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  const TApplication* application = TApplication::Instance();
  // Tested before the answer: QMessageBox takes a lone No button as its escape button, so a box
  // closed without a choice can report No, which would delete the copy.
  if (application && application->Ending()) return TRecoveryAnswer::kKeep;
  if (answer == QMessageBox::Yes) return TRecoveryAnswer::kRestore;
  return answer == QMessageBox::No ? TRecoveryAnswer::kDelete : TRecoveryAnswer::kKeep;
}

bool TSessionLauncher::OfferRecovery(const std::function<TRecoveryAnswer()>& ask) {
  const std::optional<session::Session> left = TSessionAutosave::LeftBehind();
  if (!left) return false;
  // A caller's `ask` replaces the message box; an empty function falls back to it.
  const TRecoveryAnswer answer = ask ? ask() : AskToRecover();
  if (answer == TRecoveryAnswer::kDelete) TSessionAutosave::Clear();
  // kKeep leaves the copy on disk, so it can be offered again at a later start.
  if (answer != TRecoveryAnswer::kRestore) return false;
  OpenWindow().Show(*left, {}, true);
  return true;
}

}  // namespace tsubasami
