// The check window: the latest answer's plan view drawn to scale, its figures below it
// and the verdict in words. Modeless and owned by the main window (no taskbar button of
// its own); Esc closes it. It takes the main window's font and sizes itself by it. The
// figures and the words can be selected and reached with Tab; Ctrl+C copies the
// selection, or without one the whole check as text.
#pragma once

#include <QDialog>

#include "calc/altitude.h"
#include "calc/measurement_check.h"

class QKeyEvent;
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
  // What Ctrl+C copies without a selection: the answer and the check, one line a figure.
  QString CopyText() const { return copyText_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetWords(const QString& words);
  void CopyAll() const;

  TPlanView* plan_;
  QLabel* names_;
  QLabel* figures_;
  QLabel* words_;
  QString copyText_;
};

}  // namespace tsubasami
