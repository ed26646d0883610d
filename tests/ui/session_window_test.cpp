// The launch day's window: a session typed from the keyboard (roster, flights with a
// lost station and a re-flight) with its statuses and standings; save and reopen;
// the autosave offered back after a crash; the sheets as PDF read back; the standings
// and flights CSV byte for byte as the tool writes them; the command line's file; and
// the window at the current scale into the artefacts.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "session/session_file.h"
#include "ui/session/session_argument.h"
#include "ui/session/session_autosave.h"
#include "ui/session/session_boxes.h"
#include "ui/session/session_launcher.h"
#include "ui/session/session_tables.h"
#include "ui/session/session_window.h"
#include "ui_test_support.h"

namespace tsubasami {
namespace {

const QString kFixtures = QStringLiteral(TSUBASAMI_SESSION_FIXTURES);

// Each key to whatever has the keyboard now (a cell's editor once typing opened it).
void Type(const QString& text) {
  for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1() ? c.toLatin1() : ' ');
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Types the texts into a row's cells one after another, Tab between, Return after the
// last; "[x]" ticks a box with Space, "" passes a cell by.
void TypeRow(const QStringList& cells) {
  for (qsizetype i = 0; i < cells.size(); ++i) {
    if (i > 0) Press(Qt::Key_Tab);
    if (cells[i] == QStringLiteral("[x]")) {
      Press(Qt::Key_Space);
    } else if (!cells[i].isEmpty()) {
      Type(cells[i]);
    }
  }
  Press(Qt::Key_Return);
  QApplication::processEvents();  // the editor commits on its next turn
}

QString Cell(const QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item ? item->text() : QString();
}

QStringList Row(const QTableWidget& table, int row) {
  QStringList cells;
  for (int column = 0; column < table.columnCount(); ++column) cells << Cell(table, row, column);
  return cells;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ToolOutput(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral(TSUBASAMI_CALC), arguments);
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
    return "(the tool failed) " + tool.readAllStandardError();
  return tool.readAllStandardOutput();
}

}  // namespace

class SessionWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);  // the autosave in a folder of the tests' own
    mainWindow_ = std::make_unique<TForm1>();  // which gives the application its font
    QVERIFY(temp_.isValid());
  }

  void init() {
    TSessionAutosave::Clear();
    window_ = std::make_unique<TSessionWindow>(nullptr, present::Language::kEnglish);
    window_->SetUnsavedQuestion([] { return TSessionWindow::TUnsavedAnswer::kDiscard; });
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }

  void cleanup() {
    window_.reset();
    TSessionAutosave::Clear();
  }

  // A whole day from the keyboard: the setup, an event, three competitors, and flights
  // with a lost station and its re-flight; each flight's status and height as entered,
  // then the standings with the tie and the team totals.
  void keyboardSession() {
    TypeSession();
    const QTableWidget& flights = *window_->Flights();
    QCOMPARE(flights.rowCount(), 4);
    QCOMPARE(Cell(flights, 0, kStatusColumn), QStringLiteral("valid"));
    QCOMPARE(Cell(flights, 0, kHeightColumn), QStringLiteral("203.0"));
    QCOMPARE(Cell(flights, 1, kStatusColumn), QStringLiteral("re-flight: station 2 lost the track"));
    QCOMPARE(Cell(flights, 1, kHeightColumn), QString());
    QCOMPARE(Cell(flights, 2, kStatusColumn), QStringLiteral("valid"));
    QVERIFY2(Cell(flights, 3, kStatusColumn).startsWith(QStringLiteral("re-flight: not closed")),
             qPrintable(Cell(flights, 3, kStatusColumn)));
    const session::Session& s = window_->Session();
    QCOMPARE(s.flights.size(), std::size_t{4});
    QVERIFY(s.flights[1].stations[1].lost && !s.flights[1].stations[0].lost);
    QVERIFY(s.flights[2].reflight && !s.flights[1].reflight);
    QCOMPARE(s.flights[0].stations[1].phi, std::string("35"));
    const QTableWidget& standings = *window_->Standings();
    QCOMPARE(Row(standings, 1).mid(0, 6), (QStringList{"1", "1", "Hana", "A", "203.0", "203.0"}));
    QCOMPARE(Row(standings, 2).mid(0, 6), (QStringList{"1", "2", "Taro", "A", "203.0", "203.0"}));
    QCOMPARE(Row(standings, 3).mid(0, 5), (QStringList{"—", "3", "Ichiro", "B", ""}));
    QCOMPARE(Row(standings, 5).mid(3, 4), (QStringList{"A", "406.0", "", "2/2"}));
    QCOMPARE(Row(standings, 6).mid(0, 5), (QStringList{"2", "", "", "B", "0.0"}));
    QVERIFY(window_->Modified());
    QVERIFY(window_->windowTitle().startsWith(u'*'));
  }

  // Saved, the file holds the session; opened again, the same flights in the same cells.
  void saveAndReopen() {
    TypeSession();
    const QString path = temp_.filePath(QStringLiteral("day.tsubasami-session.json"));
    QCOMPARE(window_->SaveTo(path), QString());
    QVERIFY(!window_->Modified());
    QVERIFY2(!QFile::exists(TSessionAutosave::Path()), "saved: no safety copy is needed");
    QCOMPARE(QDir(temp_.path()).entryList(QDir::Files), QStringList{QStringLiteral("day.tsubasami-session.json")});
    const session::Session typed = window_->Session();
    const QByteArray bytes = FileBytes(path);
    const auto read =
        session::ReadSessionFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QVERIFY(std::holds_alternative<session::Session>(read));
    QVERIFY(std::get<session::Session>(read) == typed);
    TSessionWindow reopened(nullptr, present::Language::kEnglish);
    QCOMPARE(reopened.OpenFile(path), QString());
    QVERIFY(reopened.Session() == typed);
    for (int row = 0; row < window_->Flights()->rowCount(); ++row)
      QCOMPARE(Row(*reopened.Flights(), row), Row(*window_->Flights(), row));
    QCOMPARE(reopened.FilePath(), QFileInfo(path).absoluteFilePath());
  }

  // Ctrl+Delete removes the flight under the keyboard, and the standings follow.
  void deleteRow() {
    TypeSession();
    window_->Flights()->setFocus();
    window_->Flights()->setCurrentCell(0, kBibColumn);
    Press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(window_->Flights()->rowCount(), 3);
    QCOMPARE(window_->Session().flights.size(), std::size_t{3});
    QCOMPARE(window_->Session().flights[0].bib, std::string("2"));
    QCOMPARE(Row(*window_->Standings(), 1).mid(0, 3), (QStringList{"1", "2", "Taro"}));
  }

  // A cell still being typed into when Save is pressed is saved with the rest.
  void aCellBeingTypedIsSaved() {
    TypeSession();
    window_->Flights()->setFocus();
    window_->Flights()->setCurrentCell(3, kNoteColumn);
    Type(QStringLiteral("windy"));  // no Tab, no Enter: the editor is still open
    QVERIFY(QApplication::focusWidget() != window_->Flights());
    const QString path = temp_.filePath(QStringLiteral("typing.json"));
    QCOMPARE(window_->SaveTo(path), QString());
    QVERIFY2(FileBytes(path).contains("\"note\": \"windy\""), FileBytes(path).constData());
    QCOMPARE(window_->Session().flights[3].note, std::string("windy"));
  }

  // What a crash leaves behind is offered at the next start and brings the flights
  // back; refused, it is gone; a clean close leaves nothing to offer.
  void crashRecovery() {
    TypeSession();
    const session::Session typed = window_->Session();
    QVERIFY(QFile::exists(TSessionAutosave::Path()));
    window_.reset();  // the process dies: no close, no question
    QWidget form;
    TSessionLauncher launcher(form);
    bool asked = false;
    QVERIFY(!launcher.OfferRecovery([&asked] {
      asked = true;
      return TSessionLauncher::TRecoveryAnswer::kKeep;  // dismissed, or the program ended
    }));
    QVERIFY2(asked && QFile::exists(TSessionAutosave::Path()), "neither yes nor no: kept");
    asked = false;
    QVERIFY(launcher.OfferRecovery([&asked] {
      asked = true;
      return TSessionLauncher::TRecoveryAnswer::kRestore;
    }));
    QVERIFY(asked);
    QVERIFY(launcher.Window()->Session() == typed);
    QCOMPARE(launcher.Window()->Flights()->rowCount(), 4);
    QVERIFY(launcher.Window()->Modified());
    launcher.Window()->SetUnsavedQuestion([] { return TSessionWindow::TUnsavedAnswer::kDiscard; });
    QVERIFY(launcher.Window()->close());
    QVERIFY2(!QFile::exists(TSessionAutosave::Path()), "closed with the changes given up");
    QVERIFY(!launcher.OfferRecovery([] { return TSessionLauncher::TRecoveryAnswer::kRestore; }));

    QVERIFY(TSessionAutosave::Write(typed).isEmpty());
    QVERIFY(!launcher.OfferRecovery([] { return TSessionLauncher::TRecoveryAnswer::kDelete; }));
    QVERIFY2(!QFile::exists(TSessionAutosave::Path()), "refused: deleted");
  }

  // Asked whether to save and told to stay, the window stays open with its changes.
  void closeAsksBeforeLosingChanges() {
    TypeSession();
    window_->SetUnsavedQuestion([] { return TSessionWindow::TUnsavedAnswer::kCancel; });
    QVERIFY(!window_->close());
    QVERIFY(window_->isVisible() && window_->Modified());
    QVERIFY(QFile::exists(TSessionAutosave::Path()));
  }

  // The sheets from the shared description, read back: the records, the signatures'
  // words, the names in Japanese and the standings, on A4.
  void sheetsAsPdf() {
    QCOMPARE(window_->OpenFile(kFixtures + QStringLiteral("/day.json")), QString());
    const QString pdf = temp_.filePath(QStringLiteral("day.pdf"));
    QCOMPARE(window_->WriteSheets(pdf), QString());
    const QString artefact = QString::fromUtf8(TSUBASAMI_ARTIFACT_DIR) + QStringLiteral("/session-sheets.pdf");
    QDir().mkpath(QFileInfo(artefact).path());
    QFile::remove(artefact);
    QVERIFY(QFile::copy(pdf, artefact));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"校内ロケット大会", "山田 花子", "鈴木 一郎", "203.0", "Standings", "Judge"})
      QVERIFY2(read.contains(QString::fromUtf8(expected)), expected);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(60000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(infoText.contains(QStringLiteral("(A4)")), qPrintable(infoText));
    QVERIFY2(
        infoText.contains(QStringLiteral("IPAPGothic")) || FontsOf(pdf).contains(QStringLiteral("IPAPGothic")),
        qPrintable(FontsOf(pdf)));
  }

  // The same session gives the same bytes from the window as from the tool.
  void sameCsvAsTheTool_data() {
    QTest::addColumn<QString>("fixture");
    QTest::newRow("day.json") << kFixtures + QStringLiteral("/day.json");
    QTest::newRow("typed") << QString();
  }
  void sameCsvAsTheTool() {
    QFETCH(QString, fixture);
    if (fixture.isEmpty()) {
      TypeSession();
      fixture = temp_.filePath(QStringLiteral("typed.json"));
      QCOMPARE(window_->SaveTo(fixture), QString());
    } else {
      QCOMPARE(window_->OpenFile(fixture), QString());
    }
    const QString standings = temp_.filePath(QStringLiteral("standings.csv"));
    const QString flights = temp_.filePath(QStringLiteral("flights.csv"));
    QCOMPARE(window_->ExportStandings(standings), QString());
    QCOMPARE(window_->ExportFlights(flights), QString());
    QCOMPARE(FileBytes(standings),
             ToolOutput({QStringLiteral("--session"), fixture, QStringLiteral("--standings")}));
    QCOMPARE(FileBytes(flights), ToolOutput({QStringLiteral("--session"), fixture}));
  }

  // A damaged file is refused with its place named, and the window keeps what it had.
  void damagedFileRefused() {
    TypeSession();
    const QString path = temp_.filePath(QStringLiteral("bad.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"format": "tsubasami-session", "version": 1, "flights": [{"bibb": "1"}]})");
    file.close();
    const QString failed = window_->OpenFile(path);
    QVERIFY2(failed.contains(QStringLiteral("flights[0]")) && failed.contains(QStringLiteral("bibb")),
             qPrintable(failed));
    QCOMPARE(window_->Flights()->rowCount(), 4);
  }

  // A roster from a CSV file through the batch's readers joins the typed one.
  void importRoster() {
    const QString path = temp_.filePath(QStringLiteral("roster.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBFゼッケン,氏名,班\r\n7,山田 花子,1班\r\n8,佐藤 太郎,2班\r\n");
    file.close();
    QCOMPARE(window_->ImportTable(path), QString());
    QCOMPARE(Row(*window_->Roster(), 1), (QStringList{"8", "佐藤 太郎", "2班"}));
    QCOMPARE(window_->Session().roster.size(), std::size_t{2});
    QVERIFY(window_->Session().flights.empty());
  }

  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("option") << QStringList{"--session", "day.json"} << "day.json";
    QTest::newRow("option=") << QStringList{"--session=日.json"} << "日.json";
    QTest::newRow("a file alone") << QStringList{"a.tsubasami-session.json"} << "a.tsubasami-session.json";
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("option without file") << QStringList{"--session"} << "";
    QTest::newRow("other options") << QStringList{"-x", "y"} << "";
  }
  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    std::vector<QByteArray> bytes{"tsubasami"};
    for (const QString& a : arguments) bytes.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes) argv.push_back(b.constData());
    argv.push_back(nullptr);
    const std::optional<QString> found = SessionFileArgument(static_cast<int>(bytes.size()), argv.data());
    QCOMPARE(found.value_or(QString()), file);
  }

  // The answer box's context menu opens the window, owned by the main window.
  void openedFromTheMainWindow() {
    TForm1 form;
    form.show();
    form.SessionLauncher().MenuAction()->trigger();
    TSessionWindow* window = form.SessionLauncher().Window();
    QVERIFY(window && window->isVisible());
    QVERIFY2(window->parentWidget() == &form, "owned by the main window: no taskbar button");
    QTest::keyClicks(window->DistanceBox(0), QStringLiteral("5"));
    QVERIFY(window->Modified());
    window->SetUnsavedQuestion([] { return TSessionWindow::TUnsavedAnswer::kCancel; });
    QVERIFY2(!form.close(), "told to stay, the session keeps the program open");
    QVERIFY(window->isVisible() && form.isVisible());
    window->SetUnsavedQuestion([] { return TSessionWindow::TUnsavedAnswer::kDiscard; });
    QVERIFY(form.close());
    QVERIFY(!window->isVisible());
    QVERIFY(!QFile::exists(TSessionAutosave::Path()));
  }

  // The session window speaks the user's language; the main window's entry is Japanese.
  void languageFollowsTheLocale() {
    TSessionWindow window(nullptr, present::Language::kJapanese);
    QCOMPARE(window.OpenFile(kFixtures + QStringLiteral("/day.json")), QString());
    QCOMPARE(window.Tabs()->tabText(2), QStringLiteral("飛行"));
    QCOMPARE(Cell(*window.Flights(), 0, kStatusColumn), QStringLiteral("有効"));
    QCOMPARE(window.Flights()->horizontalHeaderItem(kBibColumn)->text(), QStringLiteral("ゼッケン"));
  }

  // The questions' buttons speak the window's language too: Qt's English words in an
  // English window although the application loads Qt's Japanese texts for the calculator.
  void boxButtonsSpeakTheWindowsLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");
    const auto qt = [](const char* text) { return QCoreApplication::translate("QPlatformTheme", text); };
    QTest::newRow("English") << int(present::Language::kEnglish)
                             << QStringList{QStringLiteral("Save"), QStringLiteral("Discard"),
                                            QStringLiteral("Cancel")};
    QTest::newRow("Japanese") << int(present::Language::kJapanese)
                              << QStringList{qt("Save"), qt("Discard"), qt("Cancel")};
  }

  void boxButtonsSpeakTheWindowsLanguage() {
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    if (QCoreApplication::translate("QPlatformTheme", "Cancel") == QStringLiteral("Cancel"))
      QSKIP("Qt's Japanese texts are not installed");
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      for (const QMessageBox::StandardButton button :
           {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
        shown << (box->button(button) ? box->button(button)->text() : QString());
      box->button(QMessageBox::Cancel)->click();
    });
    const QMessageBox::StandardButton pressed =
        AskBox(window_.get(), static_cast<present::Language>(language), QStringLiteral("Tsubasami"),
               QStringLiteral("Save the changes?"), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
               QMessageBox::Save);
    QCOMPARE(shown, texts);
    QCOMPARE(pressed, QMessageBox::Cancel);
  }

  // The language the launcher gives the window follows the user's locale (this test
  // runs under C.UTF-8, and again under ja_JP.UTF-8 with TSUBASAMI_EXPECT_JAPANESE=1).
  void launcherFollowsTheLocale() {
    QWidget form;
    TSessionLauncher launcher(form);
    const bool japanese = qEnvironmentVariableIntValue("TSUBASAMI_EXPECT_JAPANESE") == 1;
    QCOMPARE(launcher.OpenWindow().Tabs()->tabText(0),
             japanese ? QStringLiteral("設定") : QStringLiteral("Setup"));
    QCOMPARE(launcher.MenuAction()->text(), QStringLiteral("大会の記録…"));  // the main window speaks Japanese
  }

  // The window as a user sees it, with the day's flights, into the artefacts.
  void screenshot() {
    QCOMPARE(window_->OpenFile(kFixtures + QStringLiteral("/day.json")), QString());
    window_->Tabs()->setCurrentWidget(window_->Flights());
    QApplication::processEvents();
    const qreal scale = window_->devicePixelRatioF();
    const QString folder = QString::fromUtf8(TSUBASAMI_ARTIFACT_DIR);
    QDir().mkpath(folder);
    const QString suffix = QStringLiteral("-%1x.png").arg(qRound(scale));
    QVERIFY(window_->grab().save(folder + QStringLiteral("/session-window-flights") + suffix));
    window_->Tabs()->setCurrentWidget(window_->Standings());
    QApplication::processEvents();
    QVERIFY(window_->grab().save(folder + QStringLiteral("/session-window-standings") + suffix));
  }

 private:
  static QString FontsOf(const QString& pdf) {
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    fonts.waitForFinished(60000);
    return QString::fromUtf8(fonts.readAllStandardOutput());
  }

  // Two-line, 300 and 400 m, re-flight on a lost track; one event; three competitors;
  // four flights: 1 closed, 2 with station 2 lost, 2's re-flight, 3 open.
  void TypeSession() {
    window_->Tabs()->setCurrentIndex(0);
    window_->DistanceBox(0)->setFocus();
    Type(QStringLiteral("300"));
    window_->DistanceBox(1)->setFocus();
    Type(QStringLiteral("400"));
    window_->RuleBox()->setFocus();
    Press(Qt::Key_Down);
    Press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    TypeRow({"Height"});
    for (const QStringList& competitor :
         {QStringList{"1", "Hana", "A"}, {"2", "Taro", "A"}, {"3", "Ichiro", "B"}}) {
      Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
      TypeRow(competitor);
    }
    const QList<QStringList> flights = {
        {"1", "", "", "30", "40", "", "20", "35"},
        {"2", "", "", "30", "40", "", "20", "35", "[x]"},
        {"2", "", "", "30", "40", "", "20", "35", "", "[x]", "again"},
        {"3", "", "", "20", "40", "", "30", "35"},
    };
    for (const QStringList& flight : flights) {
      Press(Qt::Key_Return, Qt::ControlModifier);  // the new flight takes the event before it
      TypeRow(flight);
    }
  }

  QTemporaryDir temp_;
  std::unique_ptr<TForm1> mainWindow_;
  std::unique_ptr<TSessionWindow> window_;
};

}  // namespace tsubasami

TSUBASAMI_UI_TEST_MAIN(tsubasami::SessionWindowTest)
#include "session_window_test.moc"
