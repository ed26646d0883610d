#include "ui/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <limits>

#include "ui/focus_cue_style.h"
#include "ui/form_placement.h"
#include "ui/form_scaling.h"
#include "ui/startup_report.h"

namespace tsubasami {
namespace {

constexpr Qt::KeyboardModifiers kEnterBlockers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The selection of an unfocused box is not drawn: the inactive highlight is the box.
void HideInactiveSelection(QLineEdit& edit) {
  QPalette palette = edit.palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Base));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Text));
  edit.setPalette(palette);
}

// A single-line box has no lines to move between: Up moves the caret back one character
// and Down forward one, as Left and Right do; with Shift they extend the selection.
bool MoveCaretVertically(QLineEdit& edit, const QKeyEvent& key) {
  const bool mark = key.modifiers() & Qt::ShiftModifier;
  if (key.key() == Qt::Key_Up)
    edit.cursorBackward(mark);
  else
    edit.cursorForward(mark);
  return true;
}

// Whether `drawn` is the designed font under one of its names. A font has a family name
// in each language; Qt gives the one of the user's language ("IPA Pゴシック" for
// IPAPGothic under a Japanese locale) and knows the others as the same family. Names
// that only the font configuration maps to some other font (like "sans-serif") are not.
bool IsDesignedFamily(const QString& drawn, const QString& designed) {
  if (drawn.compare(designed, Qt::CaseInsensitive) == 0) return true;
  return QFontDatabase::hasFamily(designed) && QFontInfo(QFont(designed)).family() == drawn;
}

// The whole text selected with the caret before it, so that a text wider than the box
// shows its start (Qt's selectAll leaves the caret at the end, showing the tail).
void SelectAllShowingStart(QLineEdit& edit) {
  const int length = int(edit.text().size());
  edit.setSelection(length, -length);
}

// A box entered from the keyboard has its text all selected; the box itself would do the
// same, caret last, unless something is selected already.
void SelectOnKeyboardEntry(QLineEdit& edit, const QFocusEvent& focus) {
  const bool fromKeyboard = focus.reason() == Qt::TabFocusReason || focus.reason() == Qt::BacktabFocusReason ||
                            focus.reason() == Qt::ShortcutFocusReason;
  if (fromKeyboard && !edit.hasSelectedText()) SelectAllShowingStart(edit);
}

}  // namespace

// The frame and the font come first: the controls, made after, are laid out in the
// window's font from the start (no other face is loaded for them).
TForm::TForm(const TFormDesign& design, QWidget* owner) : QWidget(owner) {
  SetFixedFrame();
  SetWindowFont(design);
}

void TForm::ApplyDesign(const TFormDesign& design) {
  setFixedSize(ScaleToFont(*this, design.clientSize, design.designTextHeight));
  PlaceWindow(*this, design.position);
  AdoptControls();
  FocusFirstTabStop();
}

void TForm::SetFixedFrame() {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
}

void TForm::SetWindowFont(const TFormDesign& design) {
  QFont font(design.fontFamily);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(design.fontPixelSize);
  setFont(font);
  // Tooltips and menus are windows of their own, drawn in the application's font: they
  // speak in the window's face too, not in the desktop's default for the language.
  QApplication::setFont(font);
  ReportFontInPlace(design.fontFamily);
}

// Another font drawn in place of the designed one: the layout follows it (ScaleToFont).
void TForm::ReportFontInPlace(const QString& designed) const {
  const QString drawn = QFontInfo(font()).family();
  if (IsDesignedFamily(drawn, designed)) return;
  qCWarning(lcStartup, "%s", qUtf8Printable(FontMissingText(designed, drawn)));
}

void TForm::AdoptControls() {
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!(control->focusPolicy() & Qt::TabFocus)) continue;
    control->installEventFilter(this);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      edit->setMaxLength(std::numeric_limits<int>::max());  // no length limit
      HideInactiveSelection(*edit);
    }
    if (auto* button = qobject_cast<QPushButton*>(control); button && button->isDefault()) {
      defaultButton_ = button;
      ShowKeyboardFocus(*button);
    }
  }
}

void TForm::FocusFirstTabStop() {
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if (!w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
    w->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    return;
  }
}

void TForm::KeepStartInView(QLineEdit& edit) { startInView_.append(&edit); }

bool TForm::event(QEvent* event) {
  // The window manager's frame is known once the window is on the screen: after its
  // first paint, the frame is kept within the screen once (the user may move it later).
  if (event->type() == QEvent::Paint && !frameFitted_) {
    frameFitted_ = true;
    QMetaObject::invokeMethod(
        this, [this] { KeepFrameOnScreen(*this); }, Qt::QueuedConnection);
  }
  return QWidget::event(event);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      HandleDialogKey(*static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event)))
    return true;
  if (event->type() == QEvent::FocusIn && startInView_.contains(watched))
    SelectOnKeyboardEntry(*static_cast<QLineEdit*>(watched), static_cast<QFocusEvent&>(*event));
  return QWidget::eventFilter(watched, event);
}

bool TForm::HandleDialogKey(QWidget& control, const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!(key.modifiers() & kEnterBlockers) && defaultButton_) defaultButton_->click();
      return true;
    case Qt::Key_Escape: return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (auto* edit = qobject_cast<QLineEdit*>(&control)) return MoveCaretVertically(*edit, key);
      [[fallthrough]];
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (!qobject_cast<QAbstractButton*>(&control)) return false;
      focusNextPrevChild(key.key() == Qt::Key_Right || key.key() == Qt::Key_Down);
      return true;
    default: return false;
  }
}

}  // namespace tsubasami
