#include "ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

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

}  // namespace

int TQtMessageBoxService::MessageBox(const QString& text, const QString& caption,
                                     unsigned flags) {
  const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
  QWidget* owner = (flags & mbTaskModal) ? nullptr : previouslyActive.data();
  QMessageBox box(IconFor(flags), caption, text, QMessageBox::Ok, owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
  // A shown box is always the active window in front: mbSetForeground needs nothing more.
  box.exec();
  if (previouslyActive) previouslyActive->activateWindow();
  return idOk;
}

}  // namespace tsubasami
