// The check window on a real X server under a window manager (openbox), on one screen
// and scale given by the environment (run_under_xvfb.sh and QT_SCALE_FACTOR):
//   TSUBASAMI_CHECK_BESIDE      "1": the window must cover none of the main window
//   TSUBASAMI_CHECK_ANSWER_FREE "1": the window must not cover the answer box
//   TSUBASAMI_SHOT_SUFFIX       when set, screenshots of a closed, an open and a
//                               weak-geometry flight are saved as
//                               check-window-<verdict>-<suffix>.png in the artifacts
// Whatever the screen, the window lies within its available area, keeps one size across
// every kind of flight, shows a plan of at least 22 text heights, and its content can be
// scrolled to the end where it does not fit. Its keyboard: Tab through every figure, the
// words and the legend, Ctrl+C on the system clipboard, Esc closes.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "calc/convert_texts.h"
#include "present/label_box.h"
#include "present/plan_drawing.h"
#include "ui/Unit1.h"
#include "ui/answer_check.h"
#include "ui/application.h"
#include "ui/measurement_check_window.h"
#include "ui/plan_view.h"
#include "ui_test_support.h"

using namespace tsubasami;
using namespace tsubasami::test_support;

namespace {

QString Describe(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool EnvironmentSays(const char* name) { return qEnvironmentVariable(name) == QStringLiteral("1"); }

}  // namespace

class CheckWindowOnX11Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    watchdog_.Start();
    TApplication::Instance()->SetMessageBoxService(&boxes_);
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::qWait(200);  // the main window's frame settles (kept on a small screen)
    Calculate({"300", "400", "30", "20", "40", "35"});
    QTest::keyClick(form_->P2Edit, Qt::Key_F2);
    window_ = form_->findChild<TMeasurementCheckWindow*>();
    QVERIFY(window_ && window_->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QTest::qWait(300);  // framed by the window manager, and kept on the screen
  }
  void cleanupTestCase() {
    form_.reset();
    TApplication::Instance()->SetMessageBoxService(nullptr);
    const QString unexpected = watchdog_.TakeUnexpected();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
  }

  void liesWithinTheScreen() {
    const QRect available = window_->screen()->availableGeometry();
    QVERIFY2(available.contains(window_->frameGeometry()),
             qPrintable(Describe(window_->frameGeometry()) + QStringLiteral(" on ") + Describe(available)));
  }

  void standsBesideWhatItMustNotCover() {
    const QRect frame = window_->frameGeometry();
    const QRect answer(form_->AnsEdit->mapToGlobal(QPoint(0, 0)), form_->AnsEdit->size());
    if (EnvironmentSays("TSUBASAMI_CHECK_BESIDE"))
      QVERIFY2(!frame.intersects(form_->frameGeometry()), qPrintable(Describe(frame)));
    if (EnvironmentSays("TSUBASAMI_CHECK_ANSWER_FREE"))
      QVERIFY2(!frame.intersects(answer),
               qPrintable(Describe(frame) + QStringLiteral(" over ") + Describe(answer)));
  }

  void keepsOneSizeWhateverItShows_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("θ exchanged: open") << QStringList{"300", "400", "20", "30", "40", "35"};
    QTest::newRow("weak geometry") << QStringList{"100", "100", "45", "45", "45", "45"};
    QTest::newRow("almost overhead: no band") << QStringList{"300", "400", "30", "20", "40", "89.8"};
    QTest::newRow("huge figures") << QStringList{"3e5", "4e5", "30", "20", "40", "35"};
    QTest::newRow("a long answer") << QStringList{"100", "100", "45", "45", "90", "90"};
    QTest::newRow("closes again") << QStringList{"300", "400", "30", "20", "40", "35"};
  }
  void keepsOneSizeWhateverItShows() {
    QFETCH(QStringList, texts);
    const QSize before = window_->size();
    Calculate(texts);
    QApplication::processEvents();
    QCOMPARE(window_->size(), before);
    QVERIFY(window_->isVisible());
  }

  // What does not fit scrolls, to its end; the plan stays large enough to read.
  void everythingCanBeReached() {
    const int m = window_->fontMetrics().height();
    QVERIFY(window_->PlanView()->width() >= 22 * m);
    QScrollArea& scroller = *window_->Scroller();
    const QWidget& content = *scroller.widget();
    QScrollBar& bar = *scroller.verticalScrollBar();
    QCOMPARE(bar.maximum(), std::max(0, content.height() - scroller.viewport()->height()));
    QVERIFY(window_->Legend()->geometry().bottom() < content.height());
    QCOMPARE(scroller.horizontalScrollBar()->maximum(), 0);
  }

  // The plan's labels, placed by their estimated boxes clear of every line, point and
  // other label (present/label_placement.h), are drawn within those boxes by the real
  // font at this screen's scale, for a flight of each kind.
  void planLabelsDrawnWithinTheirBoxes_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("closes") << QStringList{"300", "400", "30", "20", "40", "35"};
    QTest::newRow("weak geometry") << QStringList{"150", "120", "41.6335", "56.3099", "39.7081", "54.2042"};
    QTest::newRow("foot outside the right angle") << QStringList{"300", "400", "-8.13", "-6.34", "40", "35"};
    QTest::newRow("scale over h1 before") << QStringList{"150", "120", "35", "30", "42", "40"};
  }
  void planLabelsDrawnWithinTheirBoxes() {
    QFETCH(QStringList, texts);
    Calculate(texts);
    const TPlanView& plan = *window_->PlanView();
    const double m = plan.fontMetrics().height();
    const QFontMetricsF metrics(plan.font());
    std::vector<std::string> six;
    for (const QString& text : texts) six.push_back(text.toStdString());
    const TextConversion conversion = ConvertTexts({six[0], six[1], six[2], six[3], six[4], six[5]});
    const present::PlanDrawing drawing =
        present::DrawPlan(conversion.values, CheckMeasurement(conversion.values), plan.width(), plan.height(), m,
                          present::Language::kJapanese);
    for (const present::PlanShape& shape : drawing.shapes)
      if (const auto* label = std::get_if<present::PlanLabel>(&shape)) {
        const present::Box box = present::BoxOf(*label, m);
        QVERIFY2(metrics.horizontalAdvance(QString::fromStdString(label->text)) <= box.Width(),
                 label->text.c_str());
        QVERIFY2(metrics.height() <= box.Height(), label->text.c_str());
      }
  }

  // Tab runs through every figure, the words and the legend, each shown when it has the
  // focus; Ctrl+C puts the whole check on the system's clipboard; Esc closes.
  void keyboardAndCopy() {
    Calculate({"300", "400", "30", "20", "40", "35"});
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    const QList<QLabel*>& values = window_->FigureValues();
    values.front()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> reached{QApplication::focusWidget()};
    for (qsizetype i = 0; i < values.size() + 1; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached.append(QApplication::focusWidget());
      const QRect seen(QApplication::focusWidget()->mapTo(window_->Scroller()->viewport(), QPoint(0, 0)),
                       QSize(1, 1));
      QVERIFY2(window_->Scroller()->viewport()->rect().contains(seen), "scrolled into view");
    }
    for (qsizetype i = 0; i < values.size(); ++i) QCOMPARE(reached[i], values[i]);
    QCOMPARE(reached[values.size()], window_->Words());
    QCOMPARE(reached[values.size() + 1], window_->Legend());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), values.front());  // round again, no stop between
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), window_->CopyText());
    QVERIFY(
        window_->CopyText().startsWith(QStringLiteral("高さh（答え）: 203.0 m\n観測点1からの高さ h1: 189.4 m\n")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window_->isVisible());
    Check()->OpenWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }

  void screenshots() {
    const QString suffix = qEnvironmentVariable("TSUBASAMI_SHOT_SUFFIX");
    if (suffix.isEmpty()) QSKIP("screenshots are taken on the unscaled and the 2x screens");
    Shoot({"300", "400", "30", "20", "40", "35"}, QStringLiteral("closed"), suffix);
    Shoot({"300", "400", "20", "30", "40", "35"}, QStringLiteral("open"), suffix);
    Shoot({"150", "120", "41.6335", "56.3099", "39.7081", "54.2042"}, QStringLiteral("weak-geometry"), suffix);
  }

 private:
  TAnswerCheck* Check() const { return form_->findChild<TAnswerCheck*>(); }

  void Calculate(const QStringList& texts) {
    FillInputBoxes(*form_, texts);
    QTest::keyClick(form_->P2Edit, Qt::Key_Return);
  }

  void Shoot(const QStringList& texts, const QString& verdict, const QString& suffix) {
    Calculate(texts);
    window_->setFocus();  // no text's caret in the picture
    window_->raise();
    window_->repaint();
    QApplication::sync();
    QTest::qWait(200);
    const QRect frame = window_->frameGeometry();
    const QImage shot =
        window_->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    QVERIFY(!shot.isNull());
    const QString folder = QString::fromUtf8(TSUBASAMI_ARTIFACT_DIR);
    QDir().mkpath(folder);
    QVERIFY(shot.save(folder + QStringLiteral("/check-window-%1-%2.png").arg(verdict, suffix)));
  }

  TRecordingBoxes boxes_;
  TModalBoxWatchdog watchdog_;
  std::unique_ptr<TForm1> form_;
  TMeasurementCheckWindow* window_ = nullptr;
};

TSUBASAMI_UI_TEST_MAIN(CheckWindowOnX11Test)
#include "check_window_on_x11_test.moc"
