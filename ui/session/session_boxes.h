// The launch day's questions and warnings: message boxes in a dialog's frame (title and
// close box only, ui/dialog_frame.h), plain text, modal for the program, their buttons
// in Qt's words (Japanese under the Japanese texts the application loads).
//   AskBox(window, "大会の記録", "保存しますか？", Save | Discard | Cancel, Save) -> the button pressed
//   WarnBox(window, "開けません", "day.json: …")
#pragma once

#include <QMessageBox>
#include <QString>

namespace tsubasami {

QMessageBox::StandardButton AskBox(QWidget* owner, const QString& title, const QString& text,
                                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preferred);
void WarnBox(QWidget* owner, const QString& title, const QString& text);

}  // namespace tsubasami
