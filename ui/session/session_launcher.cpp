#include "ui/session/session_launcher.h"

#include <QAction>
#include <QMessageBox>
#include <QWidget>

#include "ui/session/session_autosave.h"
#include "ui/session/session_language.h"
#include "ui/session/session_window.h"
#include "ui/session/session_words.h"
#include "ui/window_language.h"

namespace tsubasami {

TSessionLauncher::TSessionLauncher(QWidget& form)
    : QObject(&form), form_(form), open_(new QAction(ShownText(WindowWords(kWindowLanguage).opened_from), this)) {
  connect(open_, &QAction::triggered, this, [this] { OpenWindow(); });
}

TSessionWindow& TSessionLauncher::OpenWindow() {
  if (!window_) window_ = new TSessionWindow(&form_, SessionLanguage());
  window_->show();
  window_->raise();
  window_->activateWindow();
  return *window_;
}

bool TSessionLauncher::OpenFile(const QString& path) {
  TSessionWindow& window = OpenWindow();
  const QString failed = window.OpenFile(path);
  if (failed.isEmpty()) return true;
  QMessageBox::warning(&window, ShownText(WindowWords(SessionLanguage()).open_failed), failed);
  return false;
}

bool TSessionLauncher::AskToRecover() {
  const QMessageBox::StandardButton answer =
      QMessageBox::question(&form_, ShownText(WindowWords(SessionLanguage()).title),
                            ShownText(WindowWords(SessionLanguage()).recover_question),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  return answer == QMessageBox::Yes;
}

bool TSessionLauncher::OfferRecovery(const std::function<bool()>& ask) {
  const std::optional<session::Session> left = TSessionAutosave::LeftBehind();
  if (!left) return false;
  if (!(ask ? ask() : AskToRecover())) {
    TSessionAutosave::Clear();
    return false;
  }
  OpenWindow().Show(*left, {}, true);
  return true;
}

}  // namespace tsubasami
