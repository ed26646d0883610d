// The program's entry: the application object, the main window, the event loop.
// It ends with exit code 0 once the window has been closed (by its close box, or by
// SIGTERM, SIGHUP or SIGINT as if by it), and with 1 when there is no display or screen
// to open the window on. Qt gets the program's name alone; of the command line only a
// launch day's file is read (ui/session/session_argument.h), and opened in its own
// window beside the main one. A launch day that a crash left unsaved is offered back
// first; the file is opened when that is not taken.
#include <memory>
#include <optional>

#include "calc/exceptions.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/platform_start.h"
#include "ui/session/session_argument.h"
#include "ui/session/session_launcher.h"
#include "ui/termination_signals.h"

int main(int argc, char* argv[]) {
  using namespace tsubasami;
  if (MissingDisplay()) {
    ReportMissingDisplay();
    return kExitNoWindow;
  }
  char fallbackName[] = "tsubasami";
  char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;
  TPlatformStartGuard platformStart;
  TApplication application(qtArgc, qtArgv);
  platformStart.RequireScreen();
  platformStart.Release();
  const TTerminationSignals terminationSignals([&application] { application.EndSession(); });
  std::unique_ptr<TForm1> mainWindow;
  try {
    application.SetTitle(QStringLiteral("ツバサミ"));
    mainWindow = std::make_unique<TForm1>();
    Form1 = mainWindow.get();
    Form1->show();
    const std::optional<QString> sessionFile = SessionFileArgument(argc, argv);
    if (!Form1->SessionLauncher().OfferRecovery() && sessionFile) Form1->SessionLauncher().OpenFile(*sessionFile);
    QApplication::exec();
  } catch (const Exception& exception) {
    application.ShowException(exception);
  } catch (...) {
    application.ShowException(Exception(""));
  }
  Form1 = nullptr;
  return 0;
}
