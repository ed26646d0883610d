#include "ui/application.h"

#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

#include "calc/decimal_separator.h"
#include "calc/exceptions.h"
#include "calc/fpu.h"
#include "ui/error_display.h"
#include "ui/math_error_box.h"

// The icon and the diagram live in a static library: their resources are registered
// explicitly, outside any namespace as Qt requires.
static void RegisterResources() { Q_INIT_RESOURCE(tsubasami); }

namespace tsubasami {
namespace {

QString ExecutableTitle() {
  const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return name.left(1).toUpper() + name.mid(1).toLower();
}

// Drawn from the same vector art as the installed icons: three sizes for the title bar
// and the taskbar, on the icon's own white square.
QIcon RocketIcon() {
  QSvgRenderer art(QStringLiteral(":/icons/tsubasami.svg"));
  QIcon icon;
  for (const int size : {16, 32, 48}) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    art.render(&painter);
    painter.end();
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

// A button held down by the mouse when the handler failed must not stay captured.
void CancelMouseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  RegisterResources();
  title_ = ExecutableTitle();
  LoadQtTranslations();
  setWindowIcon(RocketIcon());
  setDesktopFileName(QStringLiteral("org.tsubasami.Tsubasami"));
  RefreshDecimalSeparator();
  InitFloatingPointUnit();
  InstallMathErrorBox();
}

TApplication::~TApplication() { RemoveMathErrorBox(); }

TApplication* TApplication::Instance() {
  return static_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::LoadQtTranslations() {
  // The interface is Japanese whatever the user's language, and so are Qt's own texts.
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (qtTranslator_.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), folder))
    installTranslator(&qtTranslator_);
}

int TApplication::MessageBox(const QString& text, const QString& caption, unsigned flags) {
  return boxes_->MessageBox(text, caption, flags);
}

void TApplication::SetMessageBoxService(IMessageBoxService* service) {
  boxes_ = service ? service : &qtBoxes_;
}

void TApplication::ShowException(const Exception& exception) {
  MessageBox(ErrorDisplayText(exception.Message()), title_, mbOk | mbIconError);
}

void TApplication::HandleException(std::exception_ptr escaped) noexcept {
  try {
    CancelMouseCapture();
    InitFloatingPointUnit();
    try {
      std::rethrow_exception(escaped);
    } catch (const EAbort&) {
    } catch (const Exception& exception) {
      ShowException(exception);
    } catch (...) {
      ShowException(Exception(""));
    }
  } catch (...) {
    // The display itself failed (out of memory): nothing more can be shown.
  }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  std::exception_ptr escaped;
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    escaped = std::current_exception();
  }
  HandleException(escaped);
  return false;
}

bool TApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) RefreshDecimalSeparator();
  return QApplication::event(event);
}

}  // namespace tsubasami
