// Loaded with LD_PRELOAD into the built program, it plays one short session once the
// window has painted its first frame, then closes the window as its close box would.
// It speaks only to what the program shows (controls found by their names) and writes
// what it saw to standard error, one "session: " line each:
//   session: font <family drawn>          session: icon <yes|no>
//   session: layout <fits|ERRORS...>      session: standard-text <Qt's "Cancel">
//   session: title <window title>         session: direction <ltr|rtl>
//   session: size <client width>x<height>
//   session: answer <AnsEdit after 100 100 45 45 45 45 and Enter>
//   session: box <text of each message box, closed by the driver>
//   session: closed                       (the window received its close event)
// With TSUBASAMI_SESSION_HOLD=window it plays nothing and says "session: ready"; with
// TSUBASAMI_SESSION_HOLD=box it calculates with every box 0 and says "session: box-up"
// once the message box is up, leaving it there: a test then ends the program from outside.
// The start-up fault test reads these lines; scripts/valgrind.sh uses the session to
// open, calculate and close the window under memcheck.
#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

bool IsMainWindow(QObject* object) {
  return object->isWidgetType() && static_cast<QWidget*>(object)->isWindow() &&
         object->findChild<QLineEdit*>(QStringLiteral("AnsEdit"));
}

void Say(const char* what, const QString& value) {
  if (value.isEmpty())
    std::fprintf(stderr, "session: %s\n", what);
  else
    std::fprintf(stderr, "session: %s %s\n", what, value.toUtf8().constData());
  std::fflush(stderr);
}

// Every control inside the client area, none over another.
QString LayoutVerdict(const QWidget& window) {
  QStringList faults;
  const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (qsizetype i = 0; i < controls.size(); ++i) {
    const QRect r = controls[i]->geometry();
    if (!window.rect().contains(r)) faults << controls[i]->objectName() + QStringLiteral("-clipped");
    for (qsizetype j = i + 1; j < controls.size(); ++j)
      if (r.intersects(controls[j]->geometry()))
        faults << controls[i]->objectName() + u'/' + controls[j]->objectName();
  }
  return faults.isEmpty() ? QStringLiteral("fits") : faults.join(u' ');
}

// Types the six texts and presses Enter in the first box, as a person would.
void Calculate(QWidget& window, const QStringList& texts) {
  const char* names[] = {"L1Edit", "L2Edit", "T1Edit", "T2Edit", "P1Edit", "P2Edit"};
  for (int i = 0; i < 6; ++i)
    if (auto* edit = window.findChild<QLineEdit*>(QLatin1String(names[i]))) edit->setText(texts[i]);
  QWidget* first = window.findChild<QLineEdit*>(QStringLiteral("L1Edit"));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(first, &press);  // returns once every box it opened is closed
  QApplication::sendEvent(first, &release);
}

void CloseMessageBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  Say("box", box->text());
  box->accept();
}

void PlaySession(QWidget& window) {
  Say("title", window.windowTitle());
  Say("size", QStringLiteral("%1x%2").arg(window.width()).arg(window.height()));
  Say("direction", window.layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"));
  Say("font", QFontInfo(window.font()).family());
  Say("icon", QApplication::windowIcon().isNull() ? QStringLiteral("no") : QStringLiteral("yes"));
  Say("layout", LayoutVerdict(window));
  Say("standard-text", QCoreApplication::translate("QPlatformTheme", "Cancel"));
  auto* closer = new QTimer(&window);
  QObject::connect(closer, &QTimer::timeout, closer, &CloseMessageBox);
  closer->start(20);
  Calculate(window, {"100", "100", "45", "45", "45", "45"});
  Say("answer", window.findChild<QLineEdit*>(QStringLiteral("AnsEdit"))->text());
  Calculate(window, {"0", "0", "0", "0", "0", "0"});
  Calculate(window, {"1e155", "0", "45", "45", "45", "45"});
  closer->stop();
  window.close();
}

void SayWhenBoxIsUp(QTimer& watcher) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  watcher.stop();
  Say("box-up", box->text());
}

// Waits, the window open (and a box up), for something outside to end the program.
void HoldSession(QWidget& window, const QString& hold) {
  if (hold != QStringLiteral("box")) {
    Say("ready", QString());
    return;
  }
  auto* watcher = new QTimer(&window);
  QObject::connect(watcher, &QTimer::timeout, watcher, [watcher] { SayWhenBoxIsUp(*watcher); });
  watcher->start(20);
  Calculate(window, {"0", "0", "0", "0", "0", "0"});
  Say("box-closed", QString());
}

class SessionDriver : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!IsMainWindow(watched)) return false;
    if (event->type() == QEvent::Close) Say("closed", QString());
    if (!started_ && event->type() == QEvent::Paint) {
      started_ = true;
      auto* window = static_cast<QWidget*>(watched);
      const QString hold = qEnvironmentVariable("TSUBASAMI_SESSION_HOLD");
      QTimer::singleShot(0, window, [window, hold] {
        if (hold.isEmpty())
          PlaySession(*window);
        else
          HoldSession(*window, hold);
      });
    }
    return false;
  }

 private:
  bool started_ = false;
};

void InstallDriver() {
  auto* driver = new SessionDriver;
  driver->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(driver);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallDriver)
