// The program's entry: the application object, the main window, the event loop.
// It always ends with exit code 0.
#include <memory>

#include "calc/exceptions.h"
#include "ui/Unit1.h"
#include "ui/application.h"

int main(int argc, char* argv[]) {
  using namespace tsubasami;
  TApplication application(argc, argv);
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
