// The launch day's window on a real X server under openbox, on the screen the environment
// gives (run_under_xvfb.sh): it lies within the screen's available area, frame and all;
// with TSUBASAMI_SESSION_BESIDE=1 it covers none of the main window; the main window
// keeps its place and its keyboard focus. A screenshot of the whole screen is saved as
// session-window-x11-<screen>.png in the artefacts.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/session/session_launcher.h"
#include "ui/session/session_window.h"
#include "ui_test_support.h"

using namespace tsubasami;

namespace {

QString Describe(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class SessionWindowOnX11Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QStandardPaths::setTestModeEnabled(true);
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::qWait(200);  // the main window's frame settles
    mainFrame_ = form_->frameGeometry();
    focus_ = QApplication::focusWidget();
    form_->SessionLauncher().MenuAction()->trigger();
    window_ = form_->SessionLauncher().Window();
    QVERIFY(window_ && QTest::qWaitForWindowExposed(window_));
    QTest::qWait(300);  // framed by the window manager
  }
  void cleanupTestCase() { form_.reset(); }

  void liesWithinTheScreen() {
    const QRect available = window_->screen()->availableGeometry();
    QVERIFY2(available.contains(window_->frameGeometry()),
             qPrintable(Describe(window_->frameGeometry()) + QStringLiteral(" on ") + Describe(available)));
  }

  void besideTheMainWindow() {
    if (qEnvironmentVariable("TSUBASAMI_SESSION_BESIDE") != QStringLiteral("1"))
      QSKIP("no room beside the main window on this screen");
    QVERIFY2(!window_->frameGeometry().intersects(form_->frameGeometry()),
             qPrintable(Describe(window_->frameGeometry()) + QStringLiteral(" over ") +
                        Describe(form_->frameGeometry())));
  }

  void mainWindowUntouched() {
    QCOMPARE(form_->frameGeometry(), mainFrame_);
    window_->close();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), focus_);
  }

  void screenshot() {
    form_->SessionLauncher().OpenWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QTest::qWait(200);
    const QString folder = QString::fromUtf8(TSUBASAMI_ARTIFACT_DIR);
    QDir().mkpath(folder);
    const QString screen =
        qEnvironmentVariable("TSUBASAMI_XVFB_SCREEN", QStringLiteral("1280x1024x24")).section(u'x', 0, 1);
    QVERIFY(window_->screen()->grabWindow(0).save(folder + QStringLiteral("/session-window-x11-") + screen +
                                                  QStringLiteral(".png")));
  }

 private:
  std::unique_ptr<TForm1> form_;
  TSessionWindow* window_ = nullptr;
  QRect mainFrame_;
  QWidget* focus_ = nullptr;
};

TSUBASAMI_UI_TEST_MAIN(SessionWindowOnX11Test)
#include "session_window_on_x11_test.moc"
