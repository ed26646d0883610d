// The launch day's questions and warnings: message boxes in a dialog's frame (title and
// close box only, ui/dialog_frame.h), plain text, modal for the program, their buttons
// in the window's language: Qt's words under the Japanese texts the application loads for
// Japanese, Qt's own English words for English (whatever texts are loaded).
//   AskBox(window, kJapanese, "大会の記録", "保存しますか？", Save | Discard | Cancel, Save)
//       -> the button pressed
//   WarnBox(window, kEnglish, "Cannot open", "day.json: …")  -> an "OK" button
#pragma once

#include <QMessageBox>
#include <QString>

#include "present/language.h"

namespace tsubasami {

QMessageBox::StandardButton AskBox(QWidget* owner, present::Language language, const QString& title,
                                   const QString& text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton preferred);
void WarnBox(QWidget* owner, present::Language language, const QString& title, const QString& text);

}  // namespace tsubasami
