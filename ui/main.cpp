// The program's entry: the application object, the main window, the event loop.
// It always ends with exit code 0, also when there is no display to open the window on.
#include <cstdio>
#include <memory>

#include "calc/exceptions.h"
#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/platform_start.h"

int main(int argc, char* argv[]) {
  using namespace tsubasami;
  if (const QString missing = MissingDisplay(argc, argv); !missing.isEmpty()) {
    std::fprintf(stderr, "tsubasami: no display to open the window on (%s)\n",
                 qUtf8Printable(missing));
    return 0;
  }
  TPlatformStartGuard platformStart;
  TApplication application(argc, argv);
  platformStart.Release();
  std::unique_ptr<TForm1> mainWindow;
  try {
    application.SetTitle(QStringLiteral("ツバサミ"));
    mainWindow = std::make_unique<TForm1>();
    Form1 = mainWindow.get();
    Form1->show();
    QApplication::exec();
  } catch (const Exception& exception) {
    application.ShowException(exception);
  } catch (...) {
    application.ShowException(Exception(""));
  }
  Form1 = nullptr;
  return 0;
}
