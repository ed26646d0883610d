#include "ui/session/session_boxes.h"

#include <QTimer>

#include "ui/dialog_frame.h"

namespace tsubasami {
namespace {

QMessageBox::StandardButton Run(QMessageBox::Icon icon, QWidget* owner, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preferred) {
  QMessageBox box(icon, title, text, buttons, owner);
  box.setDefaultButton(preferred);
  box.setTextFormat(Qt::PlainText);  // file names and texts from files are shown as they are
  box.setWindowModality(Qt::ApplicationModal);
  AskForDialogFrame(box);  // after the modality, which puts Qt's default flags back
  QTimer::singleShot(0, &box, [&box] { WriteDialogFrameHints(box); });
  box.exec();
  return box.standardButton(box.clickedButton());
}

}  // namespace

QMessageBox::StandardButton AskBox(QWidget* owner, const QString& title, const QString& text,
                                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preferred) {
  return Run(QMessageBox::Question, owner, title, text, buttons, preferred);
}

void WarnBox(QWidget* owner, const QString& title, const QString& text) {
  Run(QMessageBox::Warning, owner, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace tsubasami
