/*
 * Sets up the program's surroundings at start and gathers its error handling in one place.
 * Exceptions caught in notify or RunHandler go to HandleException, which sorts them by type and
 * shows them through ShowException and MessageBox. MessageBox hands each box to the current
 * service until EndSession sets the ending flag; from then on errors pass silently. The decimal
 * separator is read at start and again when the locale changes.
 */
#include "ui/application.h"

#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QWidget>

#include "calc/decimal_separator.h"
#include "calc/exceptions.h"
#include "calc/fpu.h"
#include "present/error_display.h"
#include "ui/math_error_box.h"
#include "ui/startup_report.h"
#include "ui/window_icon.h"

#ifndef TSUBASAMI_APP_ID
#error "TSUBASAMI_APP_ID must name the desktop entry"
#endif

namespace tsubasami {
namespace {

QString ExecutableTitle() {
  // completeBaseName drops only the last suffix, so MY.Tool.exe gives MY.Tool, and the title
  // becomes My.tool.
  const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return name.left(1).toUpper() + name.mid(1).toLower();
}

// A button held down by the mouse when the handler failed must not stay captured.
void CancelMouseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Needs the QApplication base already constructed, since the executable's path is asked of it.
  title_ = ExecutableTitle();
  LoadQtTranslations();
  LoadWindowIcon(kWindowIconImages);
  setDesktopFileName(QStringLiteral(TSUBASAMI_APP_ID));
  RefreshDecimalSeparator();
  InitFloatingPointUnit();
  InstallMathErrorBox();
}

// Undoes InstallMathErrorBox while the members still exist, as a destructor's body runs before
// they are destroyed.
TApplication::~TApplication() { RemoveMathErrorBox(); }

// The cast is unchecked: it holds as long as the program's one application object is a
// TApplication. Null before that object exists.
TApplication* TApplication::Instance() { return static_cast<TApplication*>(QCoreApplication::instance()); }

bool TApplication::LoadQtTranslations() {
  // The interface is Japanese whatever the user's language, and so are Qt's own texts.
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (qtTranslator_.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                         folder)) {
    // Qt keeps a pointer and takes no ownership, which is why the translator is a member and not a
    // local.
    installTranslator(&qtTranslator_);
    return true;
  }
  qCWarning(lcStartup, "%s", qUtf8Printable(TranslationsMissingText(folder)));
  return false;
}

bool TApplication::LoadWindowIcon(const QList<TIconImage>& images) {
  QStringList names;  // the images that could not be read
  const QIcon icon = ReadWindowIcon(images, &names);
  setWindowIcon(icon);
  if (!icon.isNull()) return true;
  // One name can be noted more than once; the report lists it once.
  names.removeDuplicates();
  qCWarning(lcStartup, "%s", qUtf8Printable(IconMissingText(names.join(QStringLiteral(", ")))));
  return false;
}

int TApplication::MessageBox(const QString& text, const QString& caption, unsigned flags) {
  if (ending_) return idOk;
  return boxes_->MessageBox(text, caption, flags);
}

void TApplication::EndSession() {
  // Set before any box is dismissed: a handler that resumes when its box returns may ask for
  // another, and that one must not appear.
  ending_ = true;
  for (QWidget* window : topLevelWidgets())
    if (auto* box = qobject_cast<QDialog*>(window); box && box->isVisible()) box->reject();
  QMetaObject::invokeMethod(this, &QApplication::closeAllWindows, Qt::QueuedConnection);
}

void TApplication::SetMessageBoxService(IMessageBoxService* service) { boxes_ = service ? service : &qtBoxes_; }

void TApplication::ShowException(const Exception& exception) {
  MessageBox(QString::fromStdString(present::ErrorDisplayText(exception.Message())), title_, mbOk | mbIconError);
}

void TApplication::HandleException(std::exception_ptr escaped) noexcept {
  try {
    CancelMouseCapture();
    // The failed handler may have left the unit in another state, so it is put back before any
    // display code runs.
    InitFloatingPointUnit();
    try {
      // Rethrown only to choose by type. EAbort has to be caught ahead of Exception, or a silent
      // abort would be shown as an error.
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
    // Only kept here and handled after the catch block has ended, so the error box's own event
    // loop does not run inside it.
    escaped = std::current_exception();
  }
  HandleException(escaped);
  // Tells Qt that the event was not handled.
  return false;
}

bool TApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) RefreshDecimalSeparator();
  return QApplication::event(event);
}

}  // namespace tsubasami
