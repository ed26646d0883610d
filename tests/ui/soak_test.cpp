// The soak: the main window and the measurement check's window under thousands of random
// key presses and clicks (digits, letters, full-width text pasted or committed, long and
// megabyte texts, Enter held down, Tab storms, Space, Esc, shortcuts, menus, F2 and the
// check window's Tab, selection, Ctrl+C and Esc), with message boxes recorded or really
// shown and closed as a person closes them. Every calculation is checked against the
// calculation library; at checkpoints and at the end the window must still compute
// 100 100 45 45 45 45 -> "70.7", an open check window must follow it and keep its size,
// no box or menu may be left open, the floating-point unit keeps its control word, and
// the resident memory after the warm-up may not grow beyond a generous bound.
//
// The environment chooses the run (the seed is always logged, to replay a run):
//   TSUBASAMI_SOAK_EVENTS   key presses and clicks to make (default 5000)
//   TSUBASAMI_SOAK_SEED     the random generator's seed (default: a fixed one, so every
//                           run of the suite is the same run); "random" for a fresh one
//   TSUBASAMI_SOAK_SECONDS  no new action, megabyte pastes included, after this many
//                           seconds (default 900); QtTest is told to allow the test that
//                           long and five minutes more (QTEST_FUNCTION_TIMEOUT)
// The long run:
//   TSUBASAMI_SOAK_EVENTS=200000 QT_QPA_PLATFORM=offscreen build/default/tests/ui/soak_test
// or, configured with -DTSUBASAMI_LONG_SWEEPS=ON:  ctest -L long -R ui.soak (10^6 events,
// meant for the sanitize preset, where the leak check runs when the process ends)
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>
#include <memory>
#include <random>

#include "calc/fpu.h"
#include "soak_boxes.h"
#include "soak_input.h"
#include "soak_oracle.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/measurement_check_window.h"
#include "ui_test_support.h"

using namespace tsubasami;
using namespace tsubasami::test_support;

namespace {

constexpr int kRealBoxEvery = 25;       // one box in 25, on average, is really shown
constexpr int kCheckpointEvery = 1000;  // events between checkpoints
constexpr int kWarmUpEvents = 1000;     // before the memory baseline (at most a fifth)
constexpr int kEventsPerHugeText = 50000;
// A megabyte paste takes 15 to 35 s under the sanitizers: one starts only with this much
// of the run's time left.
constexpr long long kMegabyteSeconds = 60;
// QtTest stops a test function after five minutes unless told how long it may take: the
// run's own time, and this for what ends it.
constexpr long long kEndingSeconds = 300;
constexpr long long kDefaultSoakSeconds = 900;
// Growth allowed after the warm-up: well above what the steady run needs (a few MiB:
// glyph caches, undo lists until a checkpoint), far below a leak of a box or a window
// per action or of the texts passed around.
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed blocks back in its quarantine (256 MiB by default) before
// they are used again, so the resident size climbs by up to that much; its leak check at
// the exit finds what is really lost.
constexpr long long kAllowedGrowthBytes = (64LL + 256LL) << 20;
#else
constexpr long long kAllowedGrowthBytes = 64LL << 20;
#endif

const QStringList kWorkedExample{"100", "100", "45", "45", "45", "45"};

// What the process holds, after the C library has given back the memory it keeps free
// (a megabyte's layout leaves tens of megabytes free but held otherwise).
long long ResidentBytes() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
  long long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

long long EnvironmentNumber(const char* name, long long fallback) {
  bool ok = false;
  const long long value = qEnvironmentVariable(name).toLongLong(&ok);
  return ok ? value : fallback;
}

// The suite's runs are repeatable; exploring new sequences is asked for by name.
constexpr unsigned long long kDefaultSoakSeed = 20261215;

unsigned long long SoakSeed() {
  if (qEnvironmentVariable("TSUBASAMI_SOAK_SEED") == QStringLiteral("random")) return std::random_device{}();
  return static_cast<unsigned long long>(
      EnvironmentNumber("TSUBASAMI_SOAK_SEED", static_cast<long long>(kDefaultSoakSeed)));
}

// The offscreen platform says, for every menu and box, that it cannot raise a window or
// grab the keyboard. Those lines are dropped (thousands of them); the rest go on.
QtMessageHandler testMessageHandler = nullptr;
void DropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
  testMessageHandler(type, context, text);
}

bool AnyBoxShown() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<QMessageBox*>(window) && window->isVisible()) return true;
  return QApplication::activeModalWidget() != nullptr;
}

}  // namespace

class SoakTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    seed_ = SoakSeed();
    events_ = EnvironmentNumber("TSUBASAMI_SOAK_EVENTS", 5000);
    seconds_ = EnvironmentNumber("TSUBASAMI_SOAK_SECONDS", kDefaultSoakSeconds);
    qInfo("soak: seed %llu, %lld events, at most %lld s (replay with TSUBASAMI_SOAK_SEED=%llu)", seed_, events_,
          seconds_, seed_);
    random_.seed(seed_);
    watchdog_.Start();
    testMessageHandler = qInstallMessageHandler(DropOffscreenNotes);
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    boxes_ = std::make_unique<TSoakBoxes>(*form_, random_, watchdog_, kRealBoxEvery, problems_);
    TApplication::Instance()->SetMessageBoxService(boxes_.get());
    oracle_ = std::make_unique<TCalculationOracle>(*form_, boxes_->shown, problems_);
    input_ = std::make_unique<TSoakInput>(*form_, random_);
    clock_.start();
  }

  void cleanupTestCase() {
    TApplication::Instance()->SetMessageBoxService(nullptr);
    input_.reset();
    oracle_.reset();
    form_.reset();
    boxes_.reset();
  }

  // The megabytes first, each where the time allows it: Qt keeps a box's layout as large
  // as the largest text it held, so they come before the memory's baseline. Then the
  // warm-up, and the run to its events or its time.
  void survivesRandomInput() {
    const long long until = seconds_ * 1000;
    while (megabytes_ < 1 + events_ / kEventsPerHugeText &&
           until - clock_.elapsed() >= (megabytes_ == 0 ? 0 : kMegabyteSeconds * 1000)) {
      done_ += Megabyte();
      ++megabytes_;
      Checkpoint();  // empties the boxes' undo lists, which would bring the megabyte back
    }
    done_ += Run(std::min<long long>(kWarmUpEvents, events_ / 5), until);
    Checkpoint();
    baseline_ = ResidentBytes();
    while (done_ < events_ && clock_.elapsed() < until) {
      done_ += Run(std::min<long long>(kCheckpointEvery, events_ - done_), until);
      Checkpoint();
    }
    QVERIFY2(problems_.isEmpty(), qPrintable(Report()));
  }

  // After the run: the worked example still gives 70.7, nothing is left open, the memory
  // has not grown, and the process then ends for the leak check.
  void endsWithTheWorkedExample() {
    const long long growth = ResidentBytes() - baseline_;
    qInfo(
        "soak: %lld events in %lld ms; %d calculations (%d answers), %lld boxes (%d really "
        "shown, %d inputs refused under them); RSS %lld MiB after warm-up, growth %lld KiB",
        done_, clock_.elapsed(), oracle_->calculations, oracle_->answers, boxes_->shown.size(), boxes_->realBoxes,
        boxes_->refusedInputs, baseline_ >> 20, growth >> 10);
    for (auto it = input_->actionCounts.cbegin(); it != input_->actionCounts.cend(); ++it)
      qInfo("soak:   %6d x %s", it.value(), qPrintable(it.key()));
    input_->BackToMainWindow();
    input_->TypeAndCalculate(kWorkedExample);
    QVERIFY2(problems_.isEmpty(), qPrintable(Report()));
    QCOMPARE(form_->AnsEdit->text(), QStringLiteral("70.7"));
    VerifyNothingLeftOpen();
    QVERIFY2(growth <= kAllowedGrowthBytes,
             qPrintable(QStringLiteral("seed %1: RSS grew by %2 KiB").arg(seed_).arg(growth >> 10)));
  }

 private:
  long long Megabyte() {
    QElapsedTimer took;
    took.start();
    const long long events = Step(input_->HugeText());
    qInfo("soak: a megabyte pasted, calculated, undone and redone in %lld ms", took.elapsed());
    return events;
  }

  // Actions until `count` events are made or the time is up; returns the events made.
  long long Run(long long count, long long untilMs) {
    long long made = 0;
    while (made < count && clock_.elapsed() < untilMs) made += Step(input_->RandomAction());
    return made;
  }

  // After each action: pending events delivered, the window whole, the unit's word kept.
  long long Step(int events) {
    QCoreApplication::processEvents();
    if (ReadControlWord() != kComputationControlWord && problems_.size() < 50)
      problems_ << QStringLiteral("x87 control word %1").arg(ReadControlWord(), 0, 16);
    if (!form_->isVisible() || form_->size() != QSize(402, 524))
      problems_ << QStringLiteral("the window was closed or resized");
    return events;
  }

  // The worked example set into the boxes (which also empties their undo lists) and
  // calculated with Enter in the main window, as a person would; an open check window
  // follows the answer and keeps its size.
  void Checkpoint() {
    input_->BackToMainWindow();
    QLineEdit* edits[] = {form_->L1Edit, form_->L2Edit, form_->T1Edit, form_->T2Edit,
                          form_->P1Edit, form_->P2Edit, form_->AnsEdit};
    for (int i = 0; i < 7; ++i) edits[i]->setText(i < 6 ? kWorkedExample[i] : QString());
    QTest::keyClick(form_->windowHandle(), Qt::Key_Return);
    Step(1);
    if (form_->AnsEdit->text() != QStringLiteral("70.7"))
      problems_ << QStringLiteral("checkpoint: AnsEdit \"%1\"").arg(form_->AnsEdit->text());
    CheckTheCheckWindow();
  }

  void CheckTheCheckWindow() {
    const TMeasurementCheckWindow* check = input_->CheckWindow();
    if (!check) return;
    if (!checkSize_.isValid()) checkSize_ = check->size();
    if (check->size() != checkSize_) problems_ << QStringLiteral("the check window changed its size");
    if (!check->CopyText().startsWith(QStringLiteral("高さh（答え）: 70.7 m\n")))
      problems_
          << QStringLiteral("the check window did not follow the answer: %1").arg(check->CopyText().left(40));
  }

  void VerifyNothingLeftOpen() {
    QVERIFY(!AnyBoxShown());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    const QString unexpected = watchdog_.TakeUnexpected();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
  }

  QString Report() const { return QStringLiteral("seed %1: %2").arg(seed_).arg(problems_.mid(0, 20).join(u'\n')); }

  unsigned long long seed_ = 0;
  long long events_ = 0;
  long long seconds_ = 0;
  long long done_ = 0;
  long long megabytes_ = 0;
  long long baseline_ = 0;
  QSize checkSize_;
  QElapsedTimer clock_;
  std::mt19937_64 random_;
  TModalBoxWatchdog watchdog_;
  QStringList problems_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TSoakBoxes> boxes_;
  std::unique_ptr<TCalculationOracle> oracle_;
  std::unique_ptr<TSoakInput> input_;
};

// The test's limit in QtTest is the run's own (QTEST_FUNCTION_TIMEOUT, unless it is set).
int main(int argc, char* argv[]) {
  if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
    const long long seconds = EnvironmentNumber("TSUBASAMI_SOAK_SECONDS", kDefaultSoakSeconds) + kEndingSeconds;
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(seconds * 1000));
  }
  tsubasami::TApplication application(argc, argv);
  application.SetTitle(QStringLiteral("ツバサミ"));
  SoakTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "soak_test.moc"
