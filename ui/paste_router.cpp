#include "ui/paste_router.h"

#include <QAction>
#include <QChildEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "ui/clipboard_values.h"

namespace tsubasami {
namespace {

// The Paste entry of a box's standard menu, found by its (translated) text.
QAction* PasteAction(const QMenu& menu) {
  const QString paste = QLineEdit::tr("&Paste");
  for (QAction* action : menu.actions())
    if (action->text().section(u'\t', 0, 0) == paste) return action;
  return nullptr;
}

}  // namespace

TPasteRouter::TPasteRouter(const QList<QLineEdit*>& inputs, const QList<QLineEdit*>& others, QWidget* next,
                           QObject* parent)
    : QObject(parent), inputs_(inputs), boxes_(inputs + others), next_(next) {
  for (QLineEdit* box : boxes_) box->installEventFilter(this);
}

void TPasteRouter::Paste(QLineEdit& box, const QString& text) {
  if (inputs_.contains(&box)) {
    if (const std::optional<QStringList> row = SixValues(text)) {
      FillRow(*row);
      return;
    }
  }
  box.insert(FirstLine(text));
}

void TPasteRouter::FillRow(const QStringList& values) {
  for (qsizetype i = 0; i < inputs_.size() && i < values.size(); ++i) {
    inputs_[i]->selectAll();  // replaced as one edit, which Undo takes back
    inputs_[i]->insert(values[i]);
  }
  if (next_) next_->setFocus(Qt::OtherFocusReason);
}

bool TPasteRouter::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && boxes_.contains(box) && !box->isReadOnly() && FilterBoxEvent(*box, *event)) return true;
  return QObject::eventFilter(watched, event);
}

bool TPasteRouter::FilterBoxEvent(QLineEdit& box, QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
      if (!static_cast<QKeyEvent&>(event).matches(QKeySequence::Paste)) return false;
      PasteFromClipboard(box, QClipboard::Clipboard);
      return true;
    case QEvent::MouseButtonRelease: return PasteMiddleButton(box, event);
    case QEvent::Drop: return DropText(box, static_cast<QDropEvent&>(event));
    case QEvent::ChildPolished:
      if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent&>(event).child()))
        RewirePasteAction(box, *menu);
      return false;
    default: return false;
  }
}

void TPasteRouter::PasteFromClipboard(QLineEdit& box, QClipboard::Mode mode) {
  Paste(box, QGuiApplication::clipboard()->text(mode));
}

// Where the system has a selection to paste (X11), the middle button pastes it.
bool TPasteRouter::PasteMiddleButton(QLineEdit& box, const QEvent& release) {
  const auto& mouse = static_cast<const QMouseEvent&>(release);
  if (mouse.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection() ||
      !box.rect().contains(mouse.position().toPoint()))
    return false;
  box.deselect();
  PasteFromClipboard(box, QClipboard::Selection);
  return true;
}

// Dropped text that holds a line break; any other drop is the box's own.
bool TPasteRouter::DropText(QLineEdit& box, QDropEvent& drop) {
  const QMimeData* data = drop.mimeData();
  if (!data || !data->hasText() || FirstLine(data->text()) == data->text()) return false;
  box.setFocus(Qt::MouseFocusReason);
  box.deselect();
  box.setCursorPosition(box.cursorPositionAt(drop.position().toPoint()));
  Paste(box, data->text());
  drop.acceptProposedAction();
  return true;
}

// The box's menu (its own, or one built from createStandardContextMenu) is its child and
// is polished, filled, before it shows: its Paste entry is then pointed here.
void TPasteRouter::RewirePasteAction(QLineEdit& box, QMenu& menu) {
  static constexpr char kRewired[] = "tsubasamiPasteRewired";
  QAction* paste = PasteAction(menu);
  if (!paste || paste->property(kRewired).toBool()) return;
  paste->setProperty(kRewired, true);
  disconnect(paste, nullptr, &box, nullptr);  // however the box connected it
  connect(paste, &QAction::triggered, this, [this, &box] { PasteFromClipboard(box, QClipboard::Clipboard); });
}

}  // namespace tsubasami
