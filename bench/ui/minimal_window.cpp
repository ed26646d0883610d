// The baseline of the start-up benchmark: a plain Qt Widgets window with the same kinds
// of controls as the main window (labels, line edits, a button, a 377 x 340 picture),
// built from a .ui file with the same compiler flags, and nothing else.
#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "ui_minimal_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  Ui::MinimalWindow controls;
  controls.setupUi(&window);
  QPixmap picture(377, 340);
  picture.fill(Qt::white);
  controls.picture->setPixmap(picture);
  window.show();
  return QApplication::exec();
}
