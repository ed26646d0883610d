// The built program started with part of its setting missing: no display, a display
// without a server, an unknown platform plugin, no Japanese font, no Qt translations;
// a platform without a screen; and with Qt's own options on its command line, which it
// does not read; the same again on a Japanese desktop (LANG ja_JP.UTF-8), where the lines
// are Japanese. Each missing part is named in one line on standard error; without a
// window the exit code is 1, else 0, and the session driver checks that the window
// still calculates, fits its controls and shows what it has. The rows that need a real X
// server (QT_QPA_PLATFORM=xcb with a display) are skipped without DISPLAY; ctest runs
// them under Xvfb.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What one run of the program left behind. The defaults describe a failed run, so a result that
// was not filled in cannot pass for a normal exit with code 0.
struct TRun {
  int exitCode = -1;
  QProcess::ExitStatus exitStatus = QProcess::CrashExit;
  QStringList faultLines;    // "tsubasami: ..." lines
  QStringList sessionLines;  // "session: ..." lines
  QString stderrText;
};

// Used both in the font configuration written below and in the check that skips the rows needing
// these fonts.
const QString kDejaVuFolder = QStringLiteral("/usr/share/fonts/truetype/dejavu");

// A font configuration with the system's rules but only the DejaVu fonts.
QString WriteFontsWithoutIpa(const QDir& folder) {
  // Returns an empty path when the file cannot be opened. The font cache goes into the same
  // temporary folder, so the run leaves the user's own cache alone. The file is closed on return,
  // before the program reads it.
  const QString path = folder.filePath(QStringLiteral("fonts.conf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                            "<fontconfig>\n  <dir>%1</dir>\n"
                            "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                            "  <cachedir>%2</cachedir>\n</fontconfig>\n")
                 .arg(kDejaVuFolder, folder.filePath(QStringLiteral("font-cache")))
                 .toUtf8());
  return path;
}

// A copy of the program beside a qt.conf that points Qt's translations at an empty
// folder: an installation without Qt's translations. Returns the copy's path.
QString CopyWithoutTranslations(const QDir& folder) {
  const QString copy = folder.filePath(QStringLiteral("tsubasami"));
  // QFile::copy does not overwrite an existing file, so the folder has to be fresh;
  // startsOrSaysWhy() makes a new one for each row.
  QFile::copy(QStringLiteral(TSUBASAMI_PROGRAM), copy);
  folder.mkdir(QStringLiteral("no-translations"));
  QFile conf(folder.filePath(QStringLiteral("qt.conf")));
  if (!conf.open(QIODevice::WriteOnly)) return {};
  // Once a qt.conf is found, Qt resolves the paths it leaves out against the program's own folder.
  // Prefix and Plugins therefore repeat this test's Qt paths; without them the copy would miss its
  // platform plugins and fail for another reason than the one tested.
  conf.write(QStringLiteral("[Paths]\nPrefix=%1\nPlugins=%2\nTranslations=%3\n")
                 .arg(QLibraryInfo::path(QLibraryInfo::PrefixPath), QLibraryInfo::path(QLibraryInfo::PluginsPath),
                      folder.filePath(QStringLiteral("no-translations")))
                 .toUtf8());
  return copy;
}

QString Preload() {
  const QString driver = QStringLiteral(TSUBASAMI_SESSION_DRIVER);
  const QString first = QStringLiteral(TSUBASAMI_PRELOAD_FIRST);  // the sanitizer's runtime
  // LD_PRELOAD takes a space-separated list and loads it in order; a sanitizer runtime has to come
  // before the other libraries.
  return first.isEmpty() ? driver : first + u' ' + driver;
}

// Makes the Japanese locale in `folder` (for LOCPATH), as a fresh system may not have it;
// false when the system cannot make it.
bool MakeJapaneseLocale(const QDir& folder) {
  // The output folder carries the locale's name because the C library looks for LANG's value as a
  // folder under LOCPATH. A missing localedef, more than 60 seconds, a crash or a nonzero exit
  // code all give false.
  QProcess localedef;
  localedef.start(QStringLiteral("localedef"),
                  {QStringLiteral("-i"), QStringLiteral("ja_JP"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                   folder.filePath(QStringLiteral("ja_JP.UTF-8"))});
  return localedef.waitForFinished(60000) && localedef.exitStatus() == QProcess::NormalExit &&
         localedef.exitCode() == 0;
}

// Runs the program to its end, or for at most 60 seconds, and sorts its standard error by line
// prefix. Lines with neither prefix stay only in stderrText, which the failure messages print.
TRun RunProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  TRun run;
  if (!process.waitForFinished(60000)) {
    // A killed process reports CrashExit, so a hang fails the test's check for a normal exit. The
    // second wait lets QProcess collect that status before it is read.
    process.kill();
    process.waitForFinished();
  }
  run.exitCode = process.exitCode();
  run.exitStatus = process.exitStatus();
  run.stderrText = QString::fromUtf8(process.readAllStandardError());
  // The lines keep the order in which they were written, and the test matches fault lines to
  // patterns by index.
  for (const QString& line : run.stderrText.split(u'\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(QStringLiteral("tsubasami: "))) run.faultLines << line;
    if (line.startsWith(QStringLiteral("session: "))) run.sessionLines << line;
  }
  return run;
}

}  // namespace

// A table-driven test: startsOrSaysWhy_data() describes each setting and its expected output, and
// startsOrSaysWhy() starts the program once per row. The font configuration and the locale are
// made while the table is built, in a temporary folder shared by the rows.
class StartupFaultTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The table's helpers write into this folder. When this check fails, QtTest does not go on to
  // the rows.
  void initTestCase() { QVERIFY(folder_.isValid()); }

  // The values streamed into each row below must follow the order and types of these columns.
  void startsOrSaysWhy_data() {
    QTest::addColumn<QStringList>("setVariables");  // NAME=VALUE
    QTest::addColumn<QStringList>("unsetVariables");
    QTest::addColumn<bool>("withoutTranslations");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("faultPatterns");  // one per expected line, in order
    QTest::addColumn<QStringList>("sessionLines");   // each must be among the session's
    // QT_QPA_PLATFORM goes too; otherwise an offscreen platform inherited from the test's own
    // environment would open a window without any display.
    const QStringList noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    // What a run that gets a window must report, whatever is missing. Rows add the font, and some
    // the size or a standard text; the size is expected only in rows that use the IPA font.
    const QStringList works{"session: title ツバサミ",
                            "session: direction ltr",
                            "session: answer 70.7",
                            "session: layout fits",
                            "session: icon yes",
                            "session: box φ1またはφ2が0の場合は計算できません。",
                            "session: box 浮動小数点数のオーバーフロー."};
    const QString fontLine = QStringLiteral(
        "^tsubasami: font \"IPAPGothic\" not found; the window is drawn in \"DejaVu Sans\" "
        "and laid out for it$");
    // Literal dots and parentheses are escaped, and only the folder before no-translations is left
    // open, since the temporary path differs from run to run.
    const QString textsLine = QStringLiteral(
        "^tsubasami: Qt's Japanese texts not found \\(qtbase_ja\\.qm in .*no-translations, "
        "package qt6-translations-l10n\\); Qt's standard texts stay in English$");
    const QString japaneseFontLine = QStringLiteral(
        "^tsubasami: フォント「IPAPGothic」が見つかりません。窓は「DejaVu Sans」で描き、"
        "その大きさに合わせて並べます$");
    const QString japaneseTextsLine = QStringLiteral(
        "^tsubasami: Qt の日本語の文言が見つかりません（.*no-translations に qtbase_ja\\.qm がありません。"
        "パッケージ qt6-translations-l10n）。Qt の標準の文言は英語のままです$");
    // The plugin named here exists but gets a device that does not, so the start fails for want of
    // a screen and not for want of a plugin.
    const QString noScreen = QStringLiteral("QT_QPA_PLATFORM=linuxfb:fb=/dev/tsubasami-no-such-framebuffer");
    const QStringList none;
    QTest::newRow("everything in place")
        << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << false << none << 0 << QStringList{}
        << works + QStringList{"session: font IPAPGothic", "session: size 402x524",
                               "session: standard-text キャンセル"};
    // The empty last column is a check of its own: no session line at all may appear.
    QTest::newRow("no display at all")
        << QStringList{} << noDisplay << false << none << 1
        << QStringList{"^tsubasami: no display to open the window on \\(DISPLAY is not set\\)$"} << QStringList{};
    QTest::newRow("a display without a server")
        << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:31987"} << QStringList{} << false << none << 1
        << QStringList{"^tsubasami: cannot open the window: could not connect to display :31987$"}
        << QStringList{};
    // Only the quoted plugin name is fixed; the wording around it may be anything.
    QTest::newRow("an unknown platform plugin")
        << QStringList{"QT_QPA_PLATFORM=no-such-platform"} << QStringList{} << false << none << 1
        << QStringList{"^tsubasami: cannot open the window: .*\"no-such-platform\".*$"} << QStringList{};
    QTest::newRow("a platform without a screen")
        << QStringList{noScreen} << QStringList{} << false << none << 1
        << QStringList{"^tsubasami: cannot open the window: no screens available$"} << QStringList{};
    QTest::newRow("no Japanese font") << QStringList{"QT_QPA_PLATFORM=offscreen", "FONTCONFIG_FILE=" + fontsConf()}
                                      << QStringList{} << false << none << 0 << QStringList{fontLine}
                                      << works + QStringList{"session: font DejaVu Sans",
                                                             "session: standard-text キャンセル"};
    // Without the translation file Qt's button text falls back to English, so "Cancel" is expected
    // where the complete installation gives キャンセル.
    QTest::newRow("no Qt translations")
        << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << true << none << 0 << QStringList{textsLine}
        << works + QStringList{"session: font IPAPGothic", "session: standard-text Cancel"};
    // The order of the two patterns matters: the line about texts must come before the one about
    // the font.
    QTest::newRow("neither font nor translations")
        << QStringList{"QT_QPA_PLATFORM=offscreen", "FONTCONFIG_FILE=" + fontsConf()} << QStringList{} << true
        << none << 0 << QStringList{textsLine, fontLine}
        << works + QStringList{"session: font DejaVu Sans", "session: standard-text Cancel"};
    // LC_ALL outranks LANG and any inherited LC_ variable. If the locale cannot be made, the last
    // entry is exactly "LOCPATH=", which startsOrSaysWhy() takes as the sign to skip the row.
    const QStringList japanese{"LANG=ja_JP.UTF-8", "LC_ALL=ja_JP.UTF-8", "LOCPATH=" + locales()};
    // Under the Japanese locale the same font is reported by its Japanese family name.
    QTest::newRow("Japanese desktop: everything in place")
        << japanese + QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << false << none << 0
        << QStringList{}
        << works + QStringList{"session: font IPA Pゴシック", "session: size 402x524",
                               "session: standard-text キャンセル"};
    QTest::newRow("Japanese desktop: no Japanese font")
        << japanese + QStringList{"QT_QPA_PLATFORM=offscreen", "FONTCONFIG_FILE=" + fontsConf()} << QStringList{}
        << false << none << 0 << QStringList{japaneseFontLine} << works + QStringList{"session: font DejaVu Sans"};
    QTest::newRow("Japanese desktop: neither font nor translations")
        << japanese + QStringList{"QT_QPA_PLATFORM=offscreen", "FONTCONFIG_FILE=" + fontsConf()} << QStringList{}
        << true << none << 0 << QStringList{japaneseTextsLine, japaneseFontLine}
        << works + QStringList{"session: font DejaVu Sans", "session: standard-text Cancel"};
    QTest::newRow("Japanese desktop: no display at all")
        << japanese << noDisplay << false << none << 1
        << QStringList{"^tsubasami: 窓を開くディスプレイがありません（DISPLAY が設定されていません）$"}
        << QStringList{};
    // Only the program's own words are Japanese; the cause after the colon stays in English, as in
    // the row without the Japanese locale.
    QTest::newRow("Japanese desktop: a display without a server")
        << japanese + QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:31987"} << QStringList{} << false << none << 1
        << QStringList{"^tsubasami: 窓を開けません: could not connect to display :31987$"} << QStringList{};
    QTest::newRow("Japanese desktop: a platform without a screen")
        << japanese + QStringList{noScreen} << QStringList{} << false << none << 1
        << QStringList{"^tsubasami: 窓を開けません: no screens available$"} << QStringList{};
    // No DISPLAY is set here, so the row uses the inherited one and is skipped when there is none.
    QTest::newRow("Japanese desktop on X: no Japanese font")
        << japanese + QStringList{"QT_QPA_PLATFORM=xcb", "FONTCONFIG_FILE=" + fontsConf()} << QStringList{}
        << false << none << 0 << QStringList{japaneseFontLine}
        << works + QStringList{"session: font DejaVu Sans", "session: standard-text キャンセル"};
    // The locale is fixed so that an inherited Japanese one cannot change the expected font name.
    QTest::newRow("English desktop on X: everything in place")
        << QStringList{"QT_QPA_PLATFORM=xcb", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"} << QStringList{} << false << none
        << 0 << QStringList{} << works + QStringList{"session: font IPAPGothic", "session: size 402x524"};
    // Each option would show if it were read: the title would be Hello, the size 200x100, the
    // direction right to left, and the unknown platform would stop the start. The expected session
    // lines contradict all of these.
    QTest::newRow("Qt's own options are not read")
        << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{} << false
        << QStringList{"-qwindowtitle",    "Hello",  "-qwindowgeometry", "200x100+10+10", "-reverse", "-platform",
                       "no-such-platform", "-style", "windows"}
        << 0 << QStringList{} << works + QStringList{"session: font IPAPGothic", "session: size 402x524"};
  }
  // Skips the row if the machine lacks what it needs, builds the child's environment, runs the
  // program once, then checks how it ended, its fault lines and its session lines.
  void startsOrSaysWhy() {
    QFETCH(QStringList, setVariables);
    QFETCH(QStringList, unsetVariables);
    QFETCH(bool, withoutTranslations);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, faultPatterns);
    QFETCH(QStringList, sessionLines);
    // The list's contains() compares whole entries, so this matches only the empty setting, not
    // "LOCPATH=" followed by a folder.
    if (setVariables.contains(QStringLiteral("LOCPATH=")))
      QSKIP("the Japanese locale cannot be made here (localedef, package locales)");
    // Here the value varies, so the entries are joined and searched for the name alone.
    if (setVariables.join(u' ').contains(QStringLiteral("FONTCONFIG_FILE=")) && !QDir(kDejaVuFolder).exists())
      QSKIP("the DejaVu fonts are not installed");
    if (setVariables.contains(QStringLiteral("QT_QPA_PLATFORM=xcb")) &&
        !setVariables.join(u' ').contains(QStringLiteral("DISPLAY=")) && qEnvironmentVariableIsEmpty("DISPLAY"))
      QSKIP("needs an X server (ctest runs this row under Xvfb)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removal comes before setting, so a variable named in both columns would end up set.
    for (const QString& name : unsetVariables) environment.remove(name);
    // Splits at the first "=" only: "QT_QPA_PLATFORM=linuxfb:fb=/dev/x" gives the name
    // QT_QPA_PLATFORM and the value "linuxfb:fb=/dev/x".
    for (const QString& pair : setVariables) environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    // Set only in the child's environment and last, so it replaces any inherited value and the
    // test process itself is unaffected.
    environment.insert(QStringLiteral("LD_PRELOAD"), Preload());
    // Must live until the run is over, because the copied program and its qt.conf are in it; it is
    // deleted when the row ends.
    QTemporaryDir copyFolder;
    const QString program =
        withoutTranslations ? CopyWithoutTranslations(QDir(copyFolder.path())) : QStringLiteral(TSUBASAMI_PROGRAM);
    const TRun run = RunProgram(program, arguments, environment);
    const QByteArray output = run.stderrText.toUtf8();
    // Comes before the exit code, which means nothing after a crash or a kill.
    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QVERIFY2(run.exitCode == exitCode, output.constData());
    // Equal counts rule out an unexpected extra line and keep the index in the loop below within
    // both lists.
    QVERIFY2(run.faultLines.size() == faultPatterns.size(), output.constData());
    for (qsizetype i = 0; i < faultPatterns.size(); ++i)
      QVERIFY2(QRegularExpression(faultPatterns[i]).match(run.faultLines[i]).hasMatch(),
               qPrintable(run.faultLines[i]));
    if (sessionLines.isEmpty()) QVERIFY2(run.sessionLines.isEmpty(), output.constData());
    // Each expected line must be present in full, in any order; further session lines are allowed.
    for (const QString& line : sessionLines)
      QVERIFY2(run.sessionLines.contains(line), qPrintable(line + u'\n' + run.stderrText));
  }

 private:
  QString fontsConf() {
    // Written on first use and shared by later rows. A failed write leaves the path empty, so the
    // next call tries again.
    if (fontsConf_.isEmpty()) fontsConf_ = WriteFontsWithoutIpa(QDir(folder_.path()));
    return fontsConf_;
  }

  // A folder with the Japanese locale; "" when it cannot be made.
  QString locales() {
    // A flag rather than an empty locales_ marks the attempt, so a failure is remembered and
    // localedef, which may take up to a minute, is not run again.
    if (!localesTried_) {
      localesTried_ = true;
      const QDir folder(folder_.path());
      // localedef creates its output folder but not the parent, so the parent is made first.
      folder.mkdir(QStringLiteral("locales"));
      if (MakeJapaneseLocale(QDir(folder.filePath(QStringLiteral("locales")))))
        locales_ = folder.filePath(QStringLiteral("locales"));
    }
    return locales_;
  }

  // Removed with the test object, after the last row, so the files named in the children's
  // environments exist for as long as they are needed.
  QTemporaryDir folder_;
  QString fontsConf_;
  QString locales_;
  bool localesTried_ = false;
};

// The test process gets a QCoreApplication and needs no display itself; only the programs it
// starts open windows.
QTEST_GUILESS_MAIN(StartupFaultTest)
#include "startup_fault_test.moc"
