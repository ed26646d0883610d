// The check window: the latest answer's plan view drawn to scale, the table of figures
// beside or below it, the verdict in words and how to read the plan. Modeless and owned
// by the main window (no taskbar button of its own); Esc closes it. It takes the main
// window's font and sizes itself by it, once (check_window_layout.h): its content
// scrolls where it does not fit. Every figure, the words and the legend can be selected
// and are reached with Tab, each figure named for a screen reader by its row; Ctrl+C
// copies the selection, or without one the whole check as text.
#pragma once

#include <QDialog>
#include <QList>
#include <optional>

#include "calc/altitude.h"
#include "calc/measurement_check.h"
#include "ui/check_window_layout.h"

class QBoxLayout;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QScrollArea;

namespace tsubasami {

class TPlanView;

class TMeasurementCheckWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TMeasurementCheckWindow(QWidget& form);

  // Shows the check of one answer (the answer text as the answer box shows it).
  void ShowCheck(const QString& answer, const TAltitudeInput& input, const TMeasurementCheck& check);

  // Takes the plan's side, the text column's width and their arrangement, and the size.
  void Arrange(const TCheckArrangement& arrangement);
  // The text column's height at `width` for the tallest check the window can show.
  int TallestTextColumn(int width);

  TPlanView* PlanView() const { return plan_; }
  QScrollArea* Scroller() const { return scroller_; }
  const QList<QLabel*>& FigureNames() const { return names_; }    // the answer's row first
  const QList<QLabel*>& FigureValues() const { return values_; }  // beside their names
  QLabel* Words() const { return words_; }
  QLabel* Legend() const { return legend_; }
  // What Ctrl+C copies without a selection: the answer and the check, one line a figure.
  QString CopyText() const { return copyText_; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TShown {
    QString answer;
    TAltitudeInput input;
    TMeasurementCheck check;
  };

  QLabel* NewText(QWidget* parent, bool wrap);
  QWidget* MakeTextColumn();
  void AddRow(QGridLayout& table, int row);
  void Fill(const TShown& shown);
  void FillWithoutAnswer();
  void CopyAll() const;

  TPlanView* plan_;
  QScrollArea* scroller_;
  QBoxLayout* content_ = nullptr;
  QWidget* textColumn_ = nullptr;
  QWidget* table_ = nullptr;
  QList<QLabel*> names_, values_;
  QLabel* words_ = nullptr;
  QLabel* legend_ = nullptr;
  QString copyText_;
  std::optional<TShown> shown_;
  bool frameFitted_ = false;
};

}  // namespace tsubasami
