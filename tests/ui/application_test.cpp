// The application shell: the error display's text rule, where escaping exceptions go,
// Qt's Japanese texts, the decimal separator on a locale change.
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtTest>
#include <functional>
#include <memory>
#include <stdexcept>

#include "calc/decimal_separator.h"
#include "calc/exceptions.h"
#include "ui/application.h"
#include "ui/art/icon_art.h"
#include "ui/baked_image.h"
#include "ui/form_scaling.h"
#include "ui/window_icon.h"
#include "ui_test_support.h"

using namespace tsubasami;
using namespace tsubasami::test_support;

namespace {

// Throws what it is told to whenever it receives an event.
class TThrowingObject : public QObject {
 public:
  explicit TThrowingObject(std::function<void()> thrower) : thrower_(std::move(thrower)) {}
  bool event(QEvent*) override {
    thrower_();
    return true;
  }

 private:
  std::function<void()> thrower_;
};

}  // namespace

Q_DECLARE_METATYPE(std::function<void()>)

class ApplicationTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { TApplication::Instance()->SetMessageBoxService(&boxes_); }
  void cleanup() {
    TApplication::Instance()->SetMessageBoxService(nullptr);
    boxes_.shown.clear();
  }

  void escapedExceptionRouting_data() {
    QTest::addColumn<std::function<void()>>("thrower");
    QTest::addColumn<QStringList>("texts");
    using F = std::function<void()>;
    const auto shown = [](const char* text) { return QStringList{QString::fromUtf8(text)}; };
    // clang-format off
    QTest::newRow("overflow fault")                   << F([] { throw EOverflow(); })             << shown("浮動小数点数のオーバーフロー.");
    QTest::newRow("zero divide fault")                << F([] { throw EZeroDivide(); })           << shown("0 による浮動小数点数除算.");
    QTest::newRow("plain Exception")                  << F([] { throw Exception("壊れました"); }) << shown("壊れました.");
    QTest::newRow("EAbort is silent")                 << F([] { throw EAbort(); })                << QStringList{};
    QTest::newRow("foreign exception, empty text")    << F([] { throw std::runtime_error("x"); }) << QStringList{QString()};
    QTest::newRow("non-exception object, empty text") << F([] { throw 42; })                      << QStringList{QString()};
    // clang-format on
  }
  // Whatever escapes an event handler is caught by notify and goes on to the display.
  void escapedExceptionRouting() {
    QFETCH(std::function<void()>, thrower);
    QFETCH(QStringList, texts);
    TThrowingObject target(thrower);
    QEvent event(QEvent::User);
    QCOMPARE(QCoreApplication::sendEvent(&target, &event), false);
    QCOMPARE(boxes_.shown.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
      QCOMPARE(boxes_.shown[i], (TShownBox{texts[i], QStringLiteral("ツバサミ"), 0x10}));
    }
  }

  // The application goes on after a fault: the next event is delivered normally.
  void applicationGoesOnAfterFault() {
    TThrowingObject failing([] { throw EOverflow(); });
    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&failing, &first);
    QLineEdit edit;
    QTest::keyClicks(&edit, QStringLiteral("12"));
    QCOMPARE(edit.text(), QStringLiteral("12"));
  }

  void qtTextsAreJapanese() {
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("コピー(&C)"));
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    QVERIFY2(texts.join(u' ').contains(QStringLiteral("貼り付け")), qPrintable(texts.join(u' ')));
  }

  // An icon that cannot be read leaves the program without an icon, said in one line.
  void unreadableIconLeavesNoIcon() {
    QTest::ignoreMessage(QtWarningMsg, "window icon :/no/such.rgb32 could not be read; the window has no icon");
    QVERIFY(!TApplication::Instance()->LoadWindowIcon(
        {{16, QStringLiteral(":/tsubasami-16.rgb32")}, {32, QStringLiteral(":/no/such.rgb32")}}));
    QVERIFY(QApplication::windowIcon().isNull());
    QVERIFY(TApplication::Instance()->LoadWindowIcon(kWindowIconImages));
    QCOMPARE(QApplication::windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}}));
  }

  void installedIconsAreTheDrawnOnes_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("art");
    for (const TIconArt& art : InstalledIconArt()) QTest::addRow("%d px", art.size) << art.size << art.art;
  }
  // The installed PNGs are the window icon's drawings, size for size.
  void installedIconsAreTheDrawnOnes() {
    QFETCH(int, size);
    QFETCH(QString, art);
    const QImage installed = QImage(QStringLiteral(TSUBASAMI_ICON_DIR "/tsubasami-%1.png").arg(size))
                                 .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(installed.size(), QSize(size, size));
    QCOMPARE(installed, DrawIconImage({size, art}));
    const QIcon icon = ReadWindowIcon(kWindowIconImages);
    if (icon.availableSizes().contains(QSize(size, size)))
      QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_RGB32), installed);
  }

  void bakedDiagramIsTheArt_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("1.25x, 120 dpi") << 1.25;
    QTest::newRow("2x") << 2.0;
  }
  // What the window shows of the diagram, baked when it is built, is the SVG art drawn at
  // the screen's resolution, pixel for pixel: the picture at every scale, its pixels at 1x.
  void bakedDiagramIsTheArt() {
    QFETCH(qreal, ratio);
    QSvgRenderer art(QStringLiteral(TSUBASAMI_RES_DIR "/diagram.svg"));
    QVERIFY(art.isValid());
    const auto draw = [ratio](const auto& paint) {
      QImage image(QSize(377, 340) * ratio, QImage::Format_RGB32);
      image.setDevicePixelRatio(ratio);
      image.fill(Qt::white);
      QPainter painter(&image);
      paint(painter);
      return image;
    };
    QPicture picture;
    QVERIFY(picture.load(QStringLiteral(":/diagram.pic")));
    QCOMPARE(picture.boundingRect(), QRect(0, 0, 377, 340));
    const QImage fromArt = draw([&art](QPainter& p) { art.render(&p, QRectF(0, 0, 377, 340)); });
    QCOMPARE(draw([&picture](QPainter& p) { p.drawPicture(0, 0, picture); }), fromArt);
    if (ratio == 1.0) QCOMPARE(TBakedPicture(QStringLiteral(":/diagram-1x.tiles")).ToImage(), fromArt);
  }

  void smallIconsArePixelFitted_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("16 px, the title bar") << 16;
    QTest::newRow("24 px, the taskbar") << 24;
  }
  // Only pure black, white and blue: a sharp black outline, the blue nose and fins.
  void smallIconsArePixelFitted() {
    QFETCH(int, size);
    const QImage image = ReadWindowIcon(kWindowIconImages).pixmap(size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QMap<QRgb, int> count;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) ++count[image.pixel(x, y) | 0xFF000000u];
    const QRgb black = 0xFF000000u, white = 0xFFFFFFFFu, blue = 0xFF0000FFu;
    QCOMPARE(count.keys(), (QList<QRgb>{black, blue, white}));
    QVERIFY(count[black] >= 2 * size);                 // the outline of the body and the nose
    QVERIFY(count[blue] >= size);                      // the nose and two fins
    QCOMPARE(image.pixel(0, 0) | 0xFF000000u, white);  // on the white square
  }

  void localeChangeRereadsSeparator() {
    SetDecimalSeparator(',');
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    QCOMPARE(DecimalSeparator(), RefreshDecimalSeparator());
    QCOMPARE(DecimalSeparator(), '.');  // the tests run under the C locale
  }

  void mulDivRoundHalvesAwayFromZero_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << 26 << 17 << 13 << 34;
    QTest::newRow("below half rounds down") << 60 << 17 << 13 << 78;  // 78.46
    QTest::newRow("above half rounds up") << 402 << 14 << 13 << 433;  // 432.92
    QTest::newRow("positive half goes up") << 13 << 3 << 2 << 20;     // 19.5
    QTest::newRow("negative half goes down") << -3 << 1 << 2 << -2;   // -1.5
    QTest::newRow("negative below half") << -7 << 1 << 5 << -1;       // -1.4
  }
  void mulDivRoundHalvesAwayFromZero() {
    QFETCH(int, value);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    QCOMPARE(MulDivRound(value, numerator, denominator), expected);
  }

 private:
  TRecordingBoxes boxes_;
};

TSUBASAMI_UI_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
