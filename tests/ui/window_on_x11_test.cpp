// The window on a real X server: where it lands, and a screenshot after the worked
// example compared with the layout it should show. Saved as a build artifact.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/measurement_check_window.h"
#include "ui_test_support.h"

using namespace tsubasami;
using namespace tsubasami::test_support;

namespace {

// Travels through the data table as int, so the enum needs no metatype of its own.
enum TShade { shFace, shWhite };

// qGray weighs the channels, so a saturated color can count as dark: pure blue gives 255 * 5 / 32
// = 39, below 96, while a middle gray of 128 does not.
bool Dark(QRgb c) { return qGray(c) < 96; }

// Whether a rectangle of the screenshot holds any dark (text or line) pixel.
bool HoldsDarkPixels(const QImage& image, const QRect& area) {
  // QRect's bottom() and right() are the last pixels inside, hence <=: QRect(172, 144, 30, 12)
  // covers x 172 to 201 and y 144 to 155.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (Dark(image.pixel(x, y))) return true;
  return false;
}

}  // namespace

// All tests share one window, and QTest runs the slots in the order they are declared. The texts a
// test leaves in the boxes stay for the next one, and the screenshot is taken once and kept, so
// the paste tests, which overwrite the boxes, must come before the screenshot tests, and the check
// window's test with its other inputs after them.
class WindowOnX11Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // The positions, the selection and the screen grabs below depend on an X server, so a run on
    // another platform plugin fails here first.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    watchdog_.Start();
    TApplication::Instance()->SetMessageBoxService(&boxes_);
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanupTestCase() {
    // The form goes first, while the recorder it may still call is installed.
    form_.reset();
    TApplication::Instance()->SetMessageBoxService(nullptr);
    // Read once for the whole class, so a box caught during any of the tests is reported here.
    const QString unexpected = watchdog_.TakeUnexpected();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void clientAreaAtStoredPlace() {
    // Retried because the server applies the position asynchronously, after the window is shown.
    QTRY_COMPARE(form_->geometry(), QRect(356, 184, 402, 524));
    QCOMPARE(form_->frameGeometry().topLeft(), QPoint(356, 184));  // no window manager here
    // At ratio 1 a pixel of the screenshot is a unit of the layout, which the fixed sample points
    // rely on.
    QCOMPARE(form_->devicePixelRatioF(), 1.0);
  }

  // X11's middle button pastes the selection: the first line only, or a row into all six.
  void middleButtonPastesTheSelection_data() {
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("l2Text");
    QTest::addColumn<QString>("p2Text");
    // clang-format off
    QTest::newRow("a line with its break") << "200\n" << "200" << "0";
    QTest::newRow("a row of six") << "1\t2\t3\t4\t5\t6\n" << "2" << "6";
    // The tab before the line break makes an empty seventh field, which must not keep the row from
    // filling the six boxes.
    QTest::newRow("a row with a trailing tab") << "1\t2\t3\t4\t5\t6\t\r\n" << "2" << "6";
    // clang-format on
  }
  void middleButtonPastesTheSelection() {
    QVERIFY(QGuiApplication::clipboard()->supportsSelection());
    QFETCH(QString, selection);
    QFETCH(QString, l2Text);
    QFETCH(QString, p2Text);
    // The zeros tell the two cases apart: P2Edit still reads 0 after a single line and 6 after a
    // row. L2Edit is emptied so that the pasted text is not joined to an old one.
    for (QLineEdit* edit : form_->findChildren<QLineEdit*>()) edit->setText(QStringLiteral("0"));
    form_->L2Edit->clear();
    QGuiApplication::clipboard()->setText(selection, QClipboard::Selection);
    QTest::mouseClick(form_->L2Edit, Qt::MiddleButton, {}, QPoint(5, 10));
    QCOMPARE(form_->L2Edit->text(), l2Text);
    QCOMPARE(form_->P2Edit->text(), p2Text);
  }

  void screenshotAfterWorkedExample_data() {
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<int>("shade");
    // Points count from the client area's corner, where the screenshot starts: (4, 4) here is
    // (360, 188) on the screen.
    QTest::newRow("face, top-left corner") << QPoint(4, 4) << int(shFace);
    QTest::newRow("face, right of the boxes") << QPoint(392, 60) << int(shFace);
    QTest::newRow("face, left of the picture") << QPoint(6, 300) << int(shFace);
    QTest::newRow("face, below the picture") << QPoint(200, 519) << int(shFace);
    QTest::newRow("face, between the columns") << QPoint(196, 30) << int(shFace);
    QTest::newRow("picture, top-left inside") << QPoint(14, 174) << int(shWhite);
    QTest::newRow("picture, bottom-right inside") << QPoint(386, 509) << int(shWhite);
    QTest::newRow("L1Edit, right of its text") << QPoint(160, 22) << int(shWhite);
    QTest::newRow("P2Edit, right of its text") << QPoint(352, 78) << int(shWhite);
    QTest::newRow("AnsEdit, right of the answer") << QPoint(268, 150) << int(shWhite);
  }
  void screenshotAfterWorkedExample() {
    QFETCH(QPoint, where);
    QFETCH(int, shade);
    const QImage& shot = Screenshot();
    const QRgb pixel = shot.pixel(where);
    // Taken from the form's palette, so the expected gray follows the style instead of being a
    // fixed color.
    const QRgb face = form_->palette().color(QPalette::Button).rgb();
    if (shade == shFace) QCOMPARE(QColor(pixel), QColor(face));
    if (shade == shWhite) QCOMPARE(QColor(pixel), QColor(Qt::white));
  }

  void screenshotShowsTextAndDrawing() {
    // Must come before the answer is read: when this test runs alone, this call is what fills the
    // boxes and calculates.
    const QImage& shot = Screenshot();
    QCOMPARE(form_->AnsEdit->text(), QStringLiteral("70.7"));
    QVERIFY(HoldsDarkPixels(shot, QRect(172, 144, 30, 12)));   // "70.7"
    QVERIFY(HoldsDarkPixels(shot, QRect(20, 16, 30, 12)));     // "L1[m]"
    QVERIFY(HoldsDarkPixels(shot, QRect(190, 108, 24, 16)));   // "計算"
    QVERIFY(HoldsDarkPixels(shot, QRect(250, 190, 12, 300)));  // the height line
    // The counter-check: a screenshot that was dark all over would pass the four checks above but
    // not this one.
    QVERIFY(!HoldsDarkPixels(shot, QRect(16, 470, 40, 36)));   // empty corner of the picture
  }

  // 計算 shows where the keyboard is: with the focus on it, a dotted frame around its
  // caption; without, exactly the style's default button. Both are saved side by side as
  // calc-button-focus.png.
  void calculateButtonShowsKeyboardFocus() {
    QPushButton& button = *form_->CalcButton;
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // Moves the focus off the button so that the first grab shows it unfocused.
    form_->L1Edit->setFocus(Qt::TabFocusReason);
    // Every grab is brought to the same format, since QImages of different formats compare as
    // unequal.
    const QImage unfocused = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPushButton plain(button.text());
    plain.setDefault(true);
    plain.setFont(button.font());
    plain.resize(button.size());
    QCOMPARE(plain.grab().toImage().convertToFormat(QImage::Format_RGB32), unfocused);
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason, Qt::MouseFocusReason}) {
      button.setFocus(reason);
      QTRY_VERIFY(button.hasFocus());
      const QImage focused = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
      QVERIFY2(focused != unfocused, "the focus shows");
      // Two layout units in device pixels. For a button 80 by 25 at ratio 1, inner spans x 2 to 77
      // and y 2 to 22, and the pixels outside it must not change with the focus.
      const int ring = 2 * int(button.devicePixelRatioF());  // the default button's outline stays
      const QRect inner = unfocused.rect().adjusted(ring, ring, -ring, -ring);
      for (int x = 0; x < unfocused.width(); ++x)
        for (int y = 0; y < unfocused.height(); ++y)
          if (!inner.contains(x, y)) QCOMPARE(focused.pixel(x, y), unfocused.pixel(x, y));
      if (reason == Qt::TabFocusReason)
        SaveSideBySide(unfocused, focused, QStringLiteral("calc-button-focus.png"));
    }
  }

  // F2 on the real server: the check window opens on the screen, beside or over the main
  // window, which stays where it is; Esc closes it. Saved as measurement-check-x11.png.
  void checkWindowOnTheScreen() {
    const QStringList inputs{"300", "400", "20", "30", "40", "35"};
    FillInputBoxes(*form_, inputs);
    QTest::keyClick(form_->P2Edit, Qt::Key_Return);
    form_->activateWindow();  // a shortcut acts in the active window
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_->P2Edit, Qt::Key_F2);
    QWidget* window = form_->findChild<TMeasurementCheckWindow*>();
    QVERIFY(window && window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect screen = form_->screen()->availableGeometry();
    // Tests the whole frame against the area left free by panels; the message gives the place and
    // size on failure.
    QVERIFY2(screen.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(window->x())
                                                                      .arg(window->y())
                                                                      .arg(window->width())
                                                                      .arg(window->height())));
    QCOMPARE(form_->geometry(), QRect(356, 184, 402, 524));
    // The grab reads the server's pixels, not Qt's own buffer, so the painting has to be sent and
    // given time to arrive.
    window->repaint();
    QApplication::sync();
    QTest::qWait(200);
    // Window 0 means the whole screen, so the picture shows the check window together with the
    // main one.
    const QImage shot = form_->screen()->grabWindow(0).toImage();
    QDir().mkpath(QString::fromUtf8(TSUBASAMI_ARTIFACT_DIR));
    QVERIFY(shot.save(QString::fromUtf8(TSUBASAMI_ARTIFACT_DIR) + QStringLiteral("/measurement-check-x11.png")));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!window->isVisible());
  }

 private:
  // The canvas takes the left image's height, so both should be equally tall. Two images 80 wide
  // give 80 + 80 + 8 = 168, with the right one starting at x = 88 after a white gap.
  static void SaveSideBySide(const QImage& left, const QImage& right, const QString& name) {
    QImage both(left.width() + right.width() + 8, left.height(), QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width() + 8, 0, right);
    painter.end();
    QDir().mkpath(QString::fromUtf8(TSUBASAMI_ARTIFACT_DIR));
    both.save(QString::fromUtf8(TSUBASAMI_ARTIFACT_DIR) + u'/' + name);
  }

  // The first call enters the worked example, presses Return in the last box and grabs the result;
  // later calls return the kept image without touching the form.
  const QImage& Screenshot() {
    if (!shot_.isNull()) return shot_;
    const QStringList inputs{"100", "100", "45", "45", "45", "45"};
    FillInputBoxes(*form_, inputs);
    QTest::keyClick(form_->P2Edit, Qt::Key_Return);
    form_->repaint();
    QApplication::sync();
    QTest::qWait(200);
    // Cuts the client area out of the screen at its stored place, so the window must be lying at
    // (356, 184), uncovered, when this runs.
    shot_ = form_->screen()->grabWindow(0, 356, 184, 402, 524).toImage();
    const QString folder = QString::fromUtf8(TSUBASAMI_ARTIFACT_DIR);
    QDir().mkpath(folder);
    shot_.save(folder + QStringLiteral("/tsubasami-70.7.png"));
    return shot_;
  }

  // Declared before the form, so the recorder is destroyed after it if cleanup has not already
  // released the window.
  TRecordingBoxes boxes_;
  TModalBoxWatchdog watchdog_;
  std::unique_ptr<TForm1> form_;
  // Null until the first Screenshot() call, which is how that call knows it has to take the
  // picture.
  QImage shot_;
};

TSUBASAMI_UI_TEST_MAIN(WindowOnX11Test)
#include "window_on_x11_test.moc"
