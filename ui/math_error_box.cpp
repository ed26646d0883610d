/*
 * Shows the math library's error reports in the application's message box, by way of a reporter
 * callback that can be installed and removed.
 */
#include "ui/math_error_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <string>

#include "calc/math_functions.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace tsubasami {
namespace {

// The caption and the box both come from the application object, which must exist whenever a
// report arrives.
void ShowDomainErrorBox(const std::string& text) noexcept {
  try {
    const QString caption = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    TApplication::Instance()->MessageBox(QString::fromStdString(text), caption,
                                         mbOk | mbIconError | mbTaskModal | mbSetForeground);
  } catch (...) {
    // The report must not throw; the computation goes on either way.
  }
}

}  // namespace

void InstallMathErrorBox() { SetMathErrorReporter(ShowDomainErrorBox); }

void RemoveMathErrorBox() { SetMathErrorReporter({}); }

}  // namespace tsubasami
