#include "ui/session/session_boxes.h"

#include <QAbstractButton>
#include <QTimer>

#include "ui/dialog_frame.h"

namespace tsubasami {
namespace {

// Qt's own English words for the buttons these boxes use: the application loads Qt's
// Japanese texts for the calculator's window, which would otherwise name them here too.
QString EnglishText(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Save: return QStringLiteral("Save");
    case QMessageBox::Discard: return QStringLiteral("Discard");
    case QMessageBox::Cancel: return QStringLiteral("Cancel");
    case QMessageBox::Yes: return QStringLiteral("&Yes");
    case QMessageBox::No: return QStringLiteral("&No");
    default: return QString();
  }
}

void NameButtonsInEnglish(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) {
    const QString text = EnglishText(box.standardButton(button));
    if (!text.isEmpty()) button->setText(text);
  }
}

QMessageBox::StandardButton Run(QMessageBox::Icon icon, QWidget* owner, present::Language language,
                                const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton preferred) {
  QMessageBox box(icon, title, text, buttons, owner);
  if (language == present::Language::kEnglish) NameButtonsInEnglish(box);
  box.setDefaultButton(preferred);
  box.setTextFormat(Qt::PlainText);  // file names and texts from files are shown as they are
  box.setWindowModality(Qt::ApplicationModal);
  AskForDialogFrame(box);  // after the modality, which puts Qt's default flags back
  QTimer::singleShot(0, &box, [&box] { WriteDialogFrameHints(box); });
  box.exec();
  return box.standardButton(box.clickedButton());
}

}  // namespace

QMessageBox::StandardButton AskBox(QWidget* owner, present::Language language, const QString& title,
                                   const QString& text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton preferred) {
  return Run(QMessageBox::Question, owner, language, title, text, buttons, preferred);
}

void WarnBox(QWidget* owner, present::Language language, const QString& title, const QString& text) {
  Run(QMessageBox::Warning, owner, language, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace tsubasami
