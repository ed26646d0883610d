// The built program ended from outside, as a session's log-out, a kill or Ctrl+C would:
// SIGTERM, SIGHUP and SIGINT close the window through its close event, with a message
// box up or not, and the program ends with exit code 0.
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

namespace {

QString Preload() {
  const QString driver = QStringLiteral(TSUBASAMI_SESSION_DRIVER);
  const QString first = QStringLiteral(TSUBASAMI_PRELOAD_FIRST);  // the sanitizer's runtime
  return first.isEmpty() ? driver : first + u' ' + driver;
}

// Reads standard error until `line` has appeared; everything read is kept in `seen`.
bool WaitForLine(QProcess& process, const QString& line, QString& seen) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 30000) {
    seen += QString::fromUtf8(process.readAllStandardError());
    if (seen.split(u'\n').contains(line)) return true;
    if (process.state() == QProcess::NotRunning) return false;
    process.waitForReadyRead(200);
  }
  return false;
}

}  // namespace

class ProgramExitTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void signalClosesTheWindow_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("hold");       // what is open when the signal comes
    QTest::addColumn<QString>("readyLine");  // said by the session driver when it is
    const QString idle = QStringLiteral("session: ready");
    const QString box = QStringLiteral("session: box-up φ1またはφ2が0の場合は計算できません。");
    QTest::newRow("SIGTERM, window only") << int(SIGTERM) << "window" << idle;
    QTest::newRow("SIGHUP, window only") << int(SIGHUP) << "window" << idle;
    QTest::newRow("SIGINT, window only") << int(SIGINT) << "window" << idle;
    QTest::newRow("SIGTERM, a message box up") << int(SIGTERM) << "box" << box;
    QTest::newRow("SIGHUP, a message box up") << int(SIGHUP) << "box" << box;
  }
  void signalClosesTheWindow() {
    QFETCH(int, signal);
    QFETCH(QString, hold);
    QFETCH(QString, readyLine);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), Preload());
    environment.insert(QStringLiteral("TSUBASAMI_SESSION_HOLD"), hold);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TSUBASAMI_PROGRAM), {});
    QString seen;
    QVERIFY2(WaitForLine(process, readyLine, seen), qPrintable(seen));
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(30000));
    seen += QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, qPrintable(seen));
    const QStringList lines = seen.split(u'\n');
    QVERIFY2(lines.contains(QStringLiteral("session: closed")), qPrintable(seen));
    if (hold == QStringLiteral("box"))  // the box was dismissed, and no other came up
      QVERIFY2(lines.filter(QStringLiteral("session: box")).size() == 2, qPrintable(seen));
  }
};

QTEST_GUILESS_MAIN(ProgramExitTest)
#include "program_exit_test.moc"
