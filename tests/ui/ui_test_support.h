// What the window tests share: an observer in place of the message boxes, a watchdog
// that fails a test instead of hanging when an unexpected modal box is up, and the
// test entry with our application object.
#pragma once

#include <memory>

#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace tsubasami::test_support {

struct TShownBox {
  QString text;
  QString caption;
  unsigned flags = 0;
  bool operator==(const TShownBox&) const = default;
};

// Records every box instead of showing it; each "closes" with OK at once.
class TRecordingBoxes final : public IMessageBoxService {
 public:
  int MessageBox(const QString& text, const QString& caption, unsigned flags) override {
    shown.append({text, caption, flags});
    return idOk;
  }
  QList<TShownBox> shown;
};

// Polls for a modal box; one that appears while none is expected is closed and noted,
// so the test fails in cleanup rather than waiting for a person.
class TModalBoxWatchdog : public QObject {
 public:
  TModalBoxWatchdog();
  void Start();
  // Pauses the watch while a box that is meant to be up is shown.
  void Stop();
  // Returns what was caught and forgets it; empty when all went well.
  QString TakeUnexpected();

 private:
  void Check();
  QTimer timer_;
  QString unexpected_;
};

// The base of the tests that drive the main window: each test gets a new window, shown
// and active, whose boxes are recorded instead of shown, under the watchdog.
class TForm1TestCase : public QObject {
 protected:
  void StartWatchdog() { watchdog_.Start(); }
  // Shows a new window; false when it never became active.
  bool OpenForm();
  // Closes the window and puts the message boxes back; returns what the watchdog caught.
  QString CloseForm();

  TRecordingBoxes boxes_;
  TModalBoxWatchdog watchdog_;
  std::unique_ptr<TForm1> form_;
};

// The six input boxes in the window's order: L1, L2, θ1, θ2, φ1, φ2.
QList<QLineEdit*> InputBoxes(const TForm1& form);
// The input boxes, then the answer box.
QList<QLineEdit*> TextBoxes(const TForm1& form);
// Puts the six texts into the input boxes, in the same order.
void FillInputBoxes(const TForm1& form, const QStringList& texts);
// The boxes' texts, in their order.
QStringList TextsOf(const QList<QLineEdit*>& boxes);

// Formats a box for comparison messages.
char* toString(const TShownBox& box);

}  // namespace tsubasami::test_support

Q_DECLARE_METATYPE(tsubasami::test_support::TShownBox)

// The test entry: our application object, titled as the program titles it.
#define TSUBASAMI_UI_TEST_MAIN(TestClass)             \
  int main(int argc, char* argv[]) {                  \
    tsubasami::TApplication application(argc, argv);  \
    application.SetTitle(QStringLiteral("ツバサミ")); \
    TestClass test;                                   \
    return QTest::qExec(&test, argc, argv);           \
  }
