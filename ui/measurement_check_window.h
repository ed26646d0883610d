// The check window: the latest answer's plan view drawn to scale, its figures below it
// and the verdict in words. Modeless and owned by the main window (no taskbar button of
// its own); Esc closes it. It takes the main window's font and sizes itself by it.
#pragma once

#include <QDialog>

#include "calc/altitude.h"
#include "calc/measurement_check.h"

class QLabel;

namespace tsubasami {

class TPlanView;

class TMeasurementCheckWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TMeasurementCheckWindow(QWidget& form);

  // Shows the check of one answer (the answer text as the answer box shows it).
  void ShowCheck(const QString& answer, const TAltitudeInput& input, const TMeasurementCheck& check);

  TPlanView* PlanView() const { return plan_; }
  QLabel* Names() const { return names_; }      // one name a line
  QLabel* Figures() const { return figures_; }  // one figure a line, beside their names
  QLabel* Words() const { return words_; }

 private:
  void SetWords(const QString& words);

  TPlanView* plan_;
  QLabel* names_;
  QLabel* figures_;
  QLabel* words_;
};

}  // namespace tsubasami
