// The message boxes of the soak: every box is recorded; now and then one is really shown,
// modal, and closed by a timer the way a person would close it (Enter, Space, Esc or a
// click on OK), after clicks and keys aimed at the main window have been refused.
#pragma once

#include <QList>
#include <QStringList>
#include <QTimer>
#include <random>

#include "ui/message_box.h"
#include "ui_test_support.h"

namespace tsubasami {
class TForm1;
}

namespace tsubasami::test_support {

class TSoakBoxes final : public IMessageBoxService {
 public:
  // One box in `realEvery` (on average) is shown for real; problems go to `problems`.
  TSoakBoxes(TForm1& form, std::mt19937_64& random, TModalBoxWatchdog& watchdog, int realEvery,
             QStringList& problems);

  int MessageBox(const QString& text, const QString& caption, unsigned flags) override;

  QList<TShownBox> shown;
  int realBoxes = 0;
  int refusedInputs = 0;  // events aimed at the window while a box was up

 private:
  void Tick();
  void TryInputWhileUp();
  void CloseLikeAPerson(QWidget& box);

  TForm1& form_;
  std::mt19937_64& random_;
  TModalBoxWatchdog& watchdog_;
  int realEvery_;
  QStringList& problems_;
  TQtMessageBoxService real_;
  QTimer closer_;
  int depth_ = 0;
  int waitTicks_ = 0;      // ticks spent waiting for the box now due to show
  int closeAttempts_ = 0;  // closing attempts on the box now up
};

}  // namespace tsubasami::test_support
