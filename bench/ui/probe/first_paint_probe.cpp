// Loaded with LD_PRELOAD into a Qt Widgets program, the same way into each program that
// is measured. When the first window has painted its first frame it writes
//   first-paint-monotonic-ns <CLOCK_MONOTONIC nanoseconds>
// to standard error and closes every window, as a click on the close box would, so the
// program ends by itself.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

class FirstPaintProbe : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      seen_ = true;
      // Runs once the event loop is back: the whole frame has been drawn and flushed.
      QTimer::singleShot(0, this, [] { ReportAndClose(); });
    }
    return false;
  }

 private:
  static void ReportAndClose() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    std::fprintf(stderr, "first-paint-monotonic-ns %lld\n", ns);
    std::fflush(stderr);
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) window->close();
  }

  bool seen_ = false;
};

void InstallProbe() {
  auto* probe = new FirstPaintProbe;
  probe->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(probe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
