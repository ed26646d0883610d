// Checks every click of Calculate during the soak against the calculation itself: for
// the texts in the six boxes, either the answer is in AnsEdit and no error box came, or
// the boxes shown are exactly the ones the calculation asks for (the math library's
// report, the command's message, or the error display's text of a fault), in order.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include "ui_test_support.h"

namespace tsubasami {
class TForm1;
}

namespace tsubasami::test_support {

class TCalculationOracle {
 public:
  // Listens to the button after the window's own handler; reads `shown` for the boxes.
  TCalculationOracle(TForm1& form, const QList<TShownBox>& shown, QStringList& problems);

  int calculations = 0;
  int answers = 0;

 private:
  void Check();
  QStringList ExpectedBoxes(QString& answer) const;

  TForm1& form_;
  const QList<TShownBox>& shown_;
  QStringList& problems_;
  qsizetype checkedBoxes_ = 0;
  QObject context_;
};

}  // namespace tsubasami::test_support
