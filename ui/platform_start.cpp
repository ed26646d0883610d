/*
 * Holds Qt's messages back while the platform starts. From the guard's construction until Release,
 * HoldMessage collects them in heldMessages under heldMutex; a fatal one, or a missing screen in
 * RequireScreen, ends the process with a single line instead. Release puts the previous handler
 * back and replays what was held.
 */
#include "ui/platform_start.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QMessageLogContext>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "ui/startup_report.h"

namespace tsubasami {
namespace {

struct THeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

// The guard's state: the message handler is a plain function.
std::mutex heldMutex;
QList<THeldMessage> heldMessages;

bool EnvironmentEmpty(const char* name) { return qEnvironmentVariableIsEmpty(name); }

// The first reason Qt's platform code gave, else the first line of the fatal message.
QString FirstReason(const QString& fatal) {
  // Reads heldMessages without locking: the caller must already hold heldMutex, as HoldMessage and
  // RequireScreen do.
  for (const THeldMessage& held : heldMessages)
    if (held.category.startsWith("qt.qpa") && held.type != QtDebugMsg) return held.text.trimmed();
  return fatal.section(u'\n', 0, 0).trimmed();
}

void WriteLine(const QString& text) {
  const QByteArray line = "tsubasami: " + text.toLocal8Bit() + '\n';
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
  // The process may end through std::_Exit right after this, which need not flush stdio.
  std::fflush(stderr);
}

[[noreturn]] void EndWithoutWindow(const QString& fatal) {
  WriteLine(CannotOpenText(FirstReason(fatal)));
  // Qt would abort once this handler returns; nothing of ours needs tidying yet.
  std::_Exit(kExitNoWindow);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard lock(heldMutex);
  if (type == QtFatalMsg) EndWithoutWindow(text);
  // The category is copied because the context's pointer is only good during this call.
  heldMessages.append({type, QByteArray(context.category), text});
}

}  // namespace

bool MissingDisplay() {
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  const bool defaultPlatform = platform.isEmpty();
  if (!defaultPlatform && platform != QStringLiteral("xcb")) return false;
  if (!EnvironmentEmpty("DISPLAY")) return false;
  // A Wayland display counts only while Qt chooses the platform: with QT_QPA_PLATFORM=xcb and only
  // WAYLAND_DISPLAY set, the result is true.
  return !(defaultPlatform && !EnvironmentEmpty("WAYLAND_DISPLAY"));
}

void ReportMissingDisplay() { WriteLine(NoDisplayText()); }

TPlatformStartGuard::TPlatformStartGuard() {
  held_ = true;
  previous_ = qInstallMessageHandler(HoldMessage);
}

TPlatformStartGuard::~TPlatformStartGuard() { Release(); }

void TPlatformStartGuard::RequireScreen() {
  if (!QGuiApplication::screens().isEmpty()) return;
  const std::lock_guard lock(heldMutex);
  EndWithoutWindow(QStringLiteral("no screens available"));
}

void TPlatformStartGuard::Release() {
  // Makes a second call do nothing, so the destructor can follow an explicit Release.
  if (!held_) return;
  held_ = false;
  // Must precede the replay: qt_message_output calls the installed handler, and HoldMessage would
  // only collect the messages again.
  qInstallMessageHandler(previous_);
  QList<THeldMessage> held;
  {
    const std::lock_guard lock(heldMutex);
    // Swapped out so that the previous handler runs without heldMutex held.
    held.swap(heldMessages);
  }
  for (const THeldMessage& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    qt_message_output(message.type, context, message.text);
  }
}

}  // namespace tsubasami
