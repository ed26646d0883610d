// The check window's shape and place from the geometry alone: beside the main window
// where there is room, else beside the answer box without covering it, whole where it
// fits and scrolling where it does not, on the screens a school's laptops have.
#include <QtTest>

#include "ui/check_window_layout.h"

using namespace tsubasami;

namespace {

constexpr int kM = 13;  // the text height at 1x

// A text column that wraps: as tall as its text needs at a width, like the real one
// (about 28 lines at 26 text heights wide).
TCheckMetrics Metrics(QSize frameExtra = {2, 21}) {
  TCheckMetrics metrics;
  metrics.textHeight = kM;
  metrics.textColumnHeight = [](int width) { return 8 * kM + (20 * 26 * kM / width) * kM; };
  metrics.frameExtra = frameExtra;
  metrics.scrollBarWidth = 16;
  return metrics;
}

enum TWhere { wBesideMain, wBesideAnswer, wAnywhere };

}  // namespace

class CheckWindowLayoutTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void placement_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<int>("where");
    QTest::addColumn<bool>("sideBySide");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<int>("plan");  // in text heights; 0: anything from 22 to 26
    // clang-format off
    QTest::newRow("1280 x 1024: right of the main window")      << QRect(0, 0, 1280, 1024) << QRect(356, 184, 404, 545) << int(wBesideMain)   << false << false << 26;
    QTest::newRow("main window at the right edge: left of it")  << QRect(0, 0, 1280, 1024) << QRect(870, 184, 404, 545) << int(wBesideMain)   << false << false << 26;
    QTest::newRow("800 x 600: below the answer box, reflowed")  << QRect(0, 0, 800, 600)   << QRect(356, 55, 404, 545)  << int(wBesideAnswer) << true  << false << 0;
    QTest::newRow("1.5x on 1280 x 1024: below the answer box")  << QRect(0, 0, 853, 683)   << QRect(237, 124, 404, 538) << int(wBesideAnswer) << true  << false << 0;
    QTest::newRow("2x on 1280 x 1024: below it, scrolling")     << QRect(0, 0, 640, 512)   << QRect(178, 0, 404, 535)   << int(wBesideAnswer) << false << true  << 22;
    QTest::newRow("2x on 800 x 600: anywhere, scrolling")       << QRect(0, 0, 400, 300)   << QRect(0, 0, 404, 535)     << int(wAnywhere)     << false << true  << 22;
    QTest::newRow("a second screen with a panel on top")        << QRect(1280, 30, 1920, 1050) << QRect(1636, 214, 404, 545) << int(wBesideMain) << false << false << 26;
    // clang-format on
  }
  void placement() {
    QFETCH(QRect, screen);
    QFETCH(QRect, main);
    QFETCH(int, where);
    QFETCH(bool, sideBySide);
    QFETCH(bool, scrolls);
    QFETCH(int, plan);
    // The answer box where the main window has it: (168, 140) in the client area.
    const QRect answer(main.topLeft() + QPoint(1, 20) + QPoint(168, 140), QSize(121, 20));
    const TCheckMetrics metrics = Metrics();
    const TCheckPlacement placed = PlaceCheckWindow(screen, main, answer, metrics);
    const TCheckArrangement& a = placed.arrangement;
    QVERIFY2(screen.contains(placed.frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(placed.frame.x())
                                                           .arg(placed.frame.y())
                                                           .arg(placed.frame.width())
                                                           .arg(placed.frame.height())));
    QCOMPARE(placed.frame.size(), a.client + metrics.frameExtra);
    if (where == wBesideMain) QVERIFY(!placed.frame.intersects(main));
    if (where == wBesideAnswer) QVERIFY(placed.frame.intersects(main) && !placed.frame.intersects(answer));
    QCOMPARE(a.sideBySide, sideBySide);
    QCOMPARE(a.scrolls, scrolls);
    if (plan != 0) QCOMPARE(a.planSide, plan * kM);
    QVERIFY(a.planSide >= 22 * kM && a.planSide <= 26 * kM);
    // The content fits the client area whole, or across with a scroll bar beside it.
    const int column = metrics.textColumnHeight(a.textWidth);
    const int width =
        a.sideBySide ? 3 * kM + a.planSide + a.textWidth : 2 * kM + std::max(a.planSide, a.textWidth);
    const int height = a.sideBySide ? 2 * kM + std::max(a.planSide, column) : 3 * kM + a.planSide + column;
    QVERIFY(width + (a.scrolls ? metrics.scrollBarWidth : 0) <= a.client.width());
    if (!a.scrolls) QVERIFY(height <= a.client.height());
  }

  // Beside the main window it stands level with it, a few pixels off.
  void standsNextToTheMainWindow() {
    const QRect main(356, 184, 404, 545);
    const TCheckPlacement placed =
        PlaceCheckWindow(QRect(0, 0, 1280, 1024), main, QRect(525, 344, 121, 20), Metrics());
    QCOMPARE(placed.frame.top(), main.top());
    QCOMPARE(placed.frame.left(), main.right() + 1 + 8);
  }

  // A wider text column holds the same words in fewer lines: it is taken where a
  // narrower one would not fit the room's height.
  void reflowsIntoTheRoomItHas() {
    const TCheckMetrics metrics = Metrics({0, 0});
    const std::optional<TCheckArrangement> tall = FitCheckWindow({400, 1000}, metrics, false);
    const std::optional<TCheckArrangement> wide = FitCheckWindow({900, 380}, metrics, false);
    QVERIFY(tall && wide);
    QVERIFY(!tall->sideBySide);
    QVERIFY(wide->sideBySide);
    QVERIFY(wide->textWidth > tall->textWidth);
    QVERIFY(!FitCheckWindow({300, 300}, metrics, false));
  }
};

QTEST_APPLESS_MAIN(CheckWindowLayoutTest)
#include "check_window_layout_test.moc"
