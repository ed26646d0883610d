#include "ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "ui/dialog_frame.h"

namespace tsubasami {
namespace {

QMessageBox::Icon IconFor(unsigned flags) {
  switch (flags & mbIconMask) {
    case mbIconError: return QMessageBox::Critical;
    case mbIconQuestion: return QMessageBox::Question;
    case mbIconWarning: return QMessageBox::Warning;
    case mbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The program's own window: the active one, else the first visible window that is not
// itself a box (between two boxes no window may be active yet).
QWidget* ProgramWindow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && !qobject_cast<QDialog*>(window)) return window;
  return nullptr;
}

// The text and the button in the window's font, which holds the Japanese glyphs (Qt's
// default font would draw Latin letters and digits in another face than the kana), and
// the buttons without the icons some desktop themes put on them.
void SpeakInOneFace(QMessageBox& box, const QFont& font) {
  box.setFont(font);
  for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
}

}  // namespace

int TQtMessageBoxService::MessageBox(const QString& text, const QString& caption, unsigned flags) {
  const QPointer<QWidget> previouslyActive = ProgramWindow();
  QWidget* owner = (flags & mbTaskModal) ? nullptr : previouslyActive.data();
  QMessageBox box(IconFor(flags), caption, text, QMessageBox::Ok, owner);
  box.setWindowModality(Qt::ApplicationModal);
  AskForDialogFrame(box);  // after the modality, which puts Qt's default flags back
  QTimer::singleShot(0, &box, [&box] { WriteDialogFrameHints(box); });
  box.setTextFormat(Qt::PlainText);
  SpeakInOneFace(box, previouslyActive ? previouslyActive->font() : QApplication::font());
  // A shown box is always the active window in front: mbSetForeground needs nothing more.
  box.exec();
  if (previouslyActive) previouslyActive->activateWindow();
  return idOk;
}

}  // namespace tsubasami
