// The measurement check at the answer box: after each answer the box's tooltip and
// accessible description carry the whole answer with its size in words
// (present/answer_words.h) and the check, and its context menu (the standard edit menu)
// gains 「測定の確認…」, also on F2 anywhere in the main window, which opens the check
// window. The window is built the first time it is asked for and then follows every
// new answer without taking the focus from the main window.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "calc/altitude.h"
#include "calc/measurement_check.h"

class QAction;
class QLineEdit;
class QWidget;

namespace tsubasami {

class TMeasurementCheckWindow;

class TAnswerCheck : public QObject {
  Q_OBJECT

 public:
  // The key that opens the check window.
  static constexpr int kShortcutKey = Qt::Key_F2;

  TAnswerCheck(QWidget& form, QLineEdit& answerBox);

  // Call after an answer has been put into the answer box, with the values it came from.
  void Answered(const TAltitudeInput& values, const QString& answer);

  // Builds the window on first use, shows and activates it.
  void OpenWindow();

  // Adds an entry after the check's at the end of the answer box's context menu.
  void AddMenuAction(QAction* action) { moreActions_.push_back(action); }

  TMeasurementCheckWindow* Window() const { return window_; }

 private:
  void ShowMenu(const QPoint& at);
  void ShowInWindow();
  void PlaceBesideForm();

  struct TChecked {
    QString answer;
    TAltitudeInput input;
    TMeasurementCheck check;
  };

  QWidget& form_;
  QLineEdit& box_;
  QAction* open_;
  QList<QAction*> moreActions_;
  std::optional<TChecked> last_;
  TMeasurementCheckWindow* window_ = nullptr;
};

}  // namespace tsubasami
