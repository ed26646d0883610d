// Loaded with LD_PRELOAD into the built program, it plays one short session once the
// window has painted its first frame, then closes the window as its close box would.
// It speaks only to what the program shows (controls found by their names) and writes
// what it saw to standard error, one "session: " line each:
//   session: font <family drawn>          session: icon <yes|no>
//   session: layout <fits|ERRORS...>      session: standard-text <Qt's "Cancel">
//   session: answer <AnsEdit after 100 100 45 45 45 45 and Enter>
//   session: box <text of each message box, closed by the driver>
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

void Say(const char* what, const QString& value) {
  std::fprintf(stderr, "session: %s %s\n", what, value.toUtf8().constData());
  std::fflush(stderr);
}

// Every control inside the client area, none over another.
QString LayoutVerdict(const QWidget& window) {
  QStringList faults;
  const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (qsizetype i = 0; i < controls.size(); ++i) {
    const QRect r = controls[i]->geometry();
    if (!window.rect().contains(r))
      faults << controls[i]->objectName() + QStringLiteral("-clipped");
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

class SessionDriver : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!started_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() &&
        watched->findChild<QLineEdit*>(QStringLiteral("AnsEdit"))) {
      started_ = true;
      auto* window = static_cast<QWidget*>(watched);
      QTimer::singleShot(0, window, [window] { PlaySession(*window); });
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
