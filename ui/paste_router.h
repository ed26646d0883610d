// Pasting into the window's edit boxes, by every way a person pastes: Ctrl+V or
// Shift+Insert, Paste in the box's menu, the middle mouse button, dropping text.
//
//   - A box receives only the first line of the pasted text: "200\n" pastes "200".
//   - Six values in one row ("100<TAB>100<TAB>45<TAB>45<TAB>45<TAB>45", also separated by
//     semicolons, commas or spaces, or one value a line), pasted into any input box, fill
//     the input boxes in their order, each as its own undoable edit, select nothing and
//     move the focus on (to the Calculate button).
//   - Anything else is pasted as text, as the box itself would.
#pragma once

#include <QClipboard>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QDropEvent;
class QLineEdit;
class QMenu;
class QWidget;

namespace tsubasami {

class TPasteRouter : public QObject {
 public:
  // `inputs` take a row of values in their order; `others` take text only; the focus
  // goes to `next` after a row. The router watches the boxes and belongs to `parent`.
  TPasteRouter(const QList<QLineEdit*>& inputs, const QList<QLineEdit*>& others, QWidget* next, QObject* parent);

  // Pastes `text` into `box` as described above.
  void Paste(QLineEdit& box, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FilterBoxEvent(QLineEdit& box, QEvent& event);
  void FillRow(const QStringList& values);
  void PasteFromClipboard(QLineEdit& box, QClipboard::Mode mode);
  bool PasteMiddleButton(QLineEdit& box, const QEvent& release);
  bool DropText(QLineEdit& box, QDropEvent& drop);
  void RewirePasteAction(QLineEdit& box, QMenu& menu);

  QList<QLineEdit*> inputs_;
  QList<QLineEdit*> boxes_;
  QWidget* next_;
};

}  // namespace tsubasami
