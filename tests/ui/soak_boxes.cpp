#include "soak_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "ui/Unit1.h"
#include "ui_test_support.h"

namespace tsubasami::test_support {
namespace {

// A box that does not go away after this many tries is closed by force, and noted.
constexpr int kMaxCloseAttempts = 5;
// Ticks of 5 ms to wait for a box to show before noting that it never did.
constexpr int kMaxWaitTicks = 2000;

// What a refused input must leave alone: every text, and the number of boxes shown.
QString WindowState(const TForm1& form, qsizetype boxes) {
  QStringList state{QString::number(boxes)};
  for (const QString& text : TextsOf(TextBoxes(form)))
    state << QString::number(text.size()) + u':' + text.left(32);
  return state.join(u'|');
}

}  // namespace

TSoakBoxes::TSoakBoxes(TForm1& form, std::mt19937_64& random, TModalBoxWatchdog& watchdog, int realEvery,
                       QStringList& problems)
    : form_(form), random_(random), watchdog_(watchdog), realEvery_(realEvery), problems_(problems) {
  closer_.setInterval(5);
  QObject::connect(&closer_, &QTimer::timeout, &closer_, [this] { Tick(); });
}

int TSoakBoxes::MessageBox(const QString& text, const QString& caption, unsigned flags) {
  shown.append({text, caption, flags});
  if (depth_ > 0) problems_ << QStringLiteral("a box over a box: \"%1\"").arg(text);
  if (std::uniform_int_distribution<int>(1, realEvery_)(random_) != 1) return idOk;
  ++realBoxes;
  ++depth_;
  waitTicks_ = 0;
  closeAttempts_ = 0;
  watchdog_.Stop();
  closer_.start();
  real_.MessageBox(text, caption, flags);  // returns once the closer has closed it
  closer_.stop();
  watchdog_.Start();
  --depth_;
  return idOk;
}

void TSoakBoxes::Tick() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible() || !box->windowHandle()) {
    if (++waitTicks_ == kMaxWaitTicks) problems_ << QStringLiteral("a real box never showed");
    return;
  }
  if (++closeAttempts_ > kMaxCloseAttempts) {
    problems_ << QStringLiteral("a box did not close like a person closes it: \"%1\"").arg(box->text());
    box->done(QMessageBox::Ok);
    return;
  }
  if (closeAttempts_ == 1) TryInputWhileUp();
  CloseLikeAPerson(*box);
}

// Clicks on Calculate, Enter, a digit and Space aimed at the main window: all refused.
void TSoakBoxes::TryInputWhileUp() {
  QWindow* window = form_.windowHandle();
  const QString before = WindowState(form_, shown.size());
  const QPoint button = form_.CalcButton->geometry().center();
  QTest::mouseClick(window, Qt::LeftButton, {}, button);
  QTest::keyClick(window, Qt::Key_Return);
  QTest::keyClick(window, '7');
  QTest::keyClick(window, Qt::Key_Space);
  refusedInputs += 4;
  if (WindowState(form_, shown.size()) != before) problems_ << QStringLiteral("the window took input under a box");
}

void TSoakBoxes::CloseLikeAPerson(QWidget& box) {
  QWindow* window = box.windowHandle();
  switch (closeAttempts_ > 1 ? 0 : std::uniform_int_distribution<int>(0, 3)(random_)) {
    case 0: QTest::keyClick(window, Qt::Key_Return); break;
    case 1: QTest::keyClick(window, Qt::Key_Space); break;
    case 2: QTest::keyClick(window, Qt::Key_Escape); break;
    default:
      if (auto* ok = static_cast<QMessageBox&>(box).button(QMessageBox::Ok))
        QTest::mouseClick(window, Qt::LeftButton, {}, ok->mapTo(&box, ok->rect().center()));
      break;
  }
}

}  // namespace tsubasami::test_support
