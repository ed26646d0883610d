// Where the window lands on a real X server, in the server's own pixels as xwininfo
// reads them, however Qt scales it (QT_SCALE_FACTOR, Xft.dpi) and whatever the screen's
// size. Each run of this test is one setting, given in its environment:
//   TSUBASAMI_EXPECTED_PLACE      "X,Y" where the window's top-left corner must be
//   TSUBASAMI_PLACE_TOLERANCE     pixels it may be off (Qt rounds scaled positions)
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/form_placement.h"
#include "ui_test_support.h"

using namespace tsubasami;
using namespace tsubasami::test_support;

namespace {

// The window's place and size as the X server has them.
QRect ServerGeometry(WId window) {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
  if (!xwininfo.waitForFinished(10000)) return {};
  const QString report = QString::fromUtf8(xwininfo.readAllStandardOutput());
  const auto field = [&report](const char* name) {
    const QRegularExpression pattern(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
    return pattern.match(report).captured(1).toInt();
  };
  return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

QPoint ExpectedPlace() {
  const QStringList xy = qEnvironmentVariable("TSUBASAMI_EXPECTED_PLACE").split(u',');
  return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint(356, 184);
}

}  // namespace

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void fitWithin_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("fitted");
    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("inside: unmoved") << QRect(356, 184, 402, 524) << screen << QPoint(356, 184);
    QTest::newRow("below the bottom: up") << QRect(356, 600, 402, 524) << screen << QPoint(356, 500);
    QTest::newRow("past the right: left") << QRect(1000, 10, 402, 524) << screen << QPoint(878, 10);
    QTest::newRow("above and left: down, right") << QRect(-20, -5, 402, 524) << screen << QPoint(0, 0);
    QTest::newRow("taller than the area: its top") << QRect(356, 184, 402, 1100) << screen << QPoint(356, 0);
    QTest::newRow("a panel at the top, second screen")
        << QRect(1300, 10, 402, 524) << QRect(1280, 30, 1920, 1050) << QPoint(1300, 30);
  }
  void fitWithin() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, fitted);
    QCOMPARE(FitWithin(frame, available), QRect(fitted, frame.size()));
  }

  // The window's corner lands on the stored place in the server's pixels, or as near as
  // fits on the screen; its client area is the layout scaled by Qt's factor.
  void landsAtStoredPlace() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TRecordingBoxes boxes;
    TApplication::Instance()->SetMessageBoxService(&boxes);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(100);
    const qreal ratio = form.devicePixelRatioF();
    const QRect placed = ServerGeometry(form.winId());
    const QPoint expected = ExpectedPlace();
    const int tolerance = qEnvironmentVariableIntValue("TSUBASAMI_PLACE_TOLERANCE");
    const QString seen = QStringLiteral("at %1,%2 size %3x%4, ratio %5")
                             .arg(placed.x())
                             .arg(placed.y())
                             .arg(placed.width())
                             .arg(placed.height())
                             .arg(ratio);
    QVERIFY2(std::abs(placed.x() - expected.x()) <= tolerance, qPrintable(seen));
    QVERIFY2(std::abs(placed.y() - expected.y()) <= tolerance, qPrintable(seen));
    QVERIFY2(std::abs(placed.width() - qRound(402 * ratio)) <= 1, qPrintable(seen));
    QVERIFY2(std::abs(placed.height() - qRound(524 * ratio)) <= 1, qPrintable(seen));
    TApplication::Instance()->SetMessageBoxService(nullptr);
  }
};

TSUBASAMI_UI_TEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
