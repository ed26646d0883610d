// The main window: six labelled input boxes, the Calculate button, the answer box and
// the diagram of the measurement. Its controls come from Unit1.ui; its only code of its
// own is CalcButtonClick.
#pragma once

#include <memory>

#include "ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class TForm1;
}

namespace tsubasami {

class TAnswerCheck;
class TImage;
class TSessionLauncher;

class TForm1 : public TForm {
  Q_OBJECT

 public:
  // The controls, in the order the window's settings declare them.
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLineEdit* L1Edit;
  QLineEdit* L2Edit;
  QLineEdit* T1Edit;
  QLineEdit* T2Edit;
  QLineEdit* P1Edit;
  QLineEdit* P2Edit;
  QPushButton* CalcButton;
  QLabel* Label7;
  QLineEdit* AnsEdit;
  TImage* Image1;

  // Reads the six boxes in order and runs the calculation: the answer goes into
  // AnsEdit; a failure is shown as a box captioned "エラー" and changes nothing.
  // A floating-point fault of the computation escapes to the application's error display.
  void CalcButtonClick(QObject* Sender);

  explicit TForm1(QWidget* Owner = nullptr);
  ~TForm1() override;

  // The launch day's window, reached from the answer box's context menu.
  TSessionLauncher& SessionLauncher() const { return *sessionLauncher_; }

 private:
  std::unique_ptr<Ui::TForm1> settings_;
  TAnswerCheck* answerCheck_;  // the measurement check at the answer box
  TSessionLauncher* sessionLauncher_;
};

// The one main window, made by the program's entry.
extern TForm1* Form1;

}  // namespace tsubasami
