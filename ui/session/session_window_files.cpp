// The session window's menus and what they do with files.
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableWidget>
#include <algorithm>
#include <variant>

#include "batch/io/byte_stream.h"
#include "calc/decimal_separator.h"
#include "session/flight_result.h"
#include "session/flight_table.h"
#include "session/session_file.h"
#include "session/session_texts.h"
#include "session/sheets/sheets.h"
#include "session/standings.h"
#include "session/table_row_source.h"
#include "ui/session/session_autosave.h"
#include "ui/session/session_boxes.h"
#include "ui/session/session_files.h"
#include "ui/session/session_window.h"
#include "ui/session/session_words.h"
#include "ui/session/sheets_pdf.h"
#include "ui/window_language.h"

namespace tsubasami {
namespace {

// Adds one entry to `menu` and hands the action back so that the caller can connect it. An empty
// key sequence, `{}` at the call, leaves the entry without a shortcut. The menu owns the action.
QAction* AddAction(QMenu& menu, std::string_view words, const QKeySequence& keys) {
  QAction* action = menu.addAction(ShownText(words));
  action->setShortcut(keys);
  return action;
}

// The table's bytes, a workbook's or a CSV file's, or why it cannot be read.
std::variant<QByteArray, QString> ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return file.errorString();
  // Checked before readAll, so an oversized file is never loaded into memory. The limit itself
  // passes: 67108864 bytes are read, 67108865 are refused.
  if (file.size() > (qint64{64} << 20)) return QStringLiteral("> 64 MiB");
  return file.readAll();
}

}  // namespace

// Builds both menus in the language set when it runs. Entries that need a file go to a Choose...
// method, which asks for the path and shows any failure in a box; the methods that take a path
// return the reason as text, empty on success, so they can run without a dialog.
void TSessionWindow::MakeMenus() {
  const TSessionWindowWords& w = WindowWords(language_);
  QMenu& file = *menuBar()->addMenu(ShownText(w.menu_file));
  connect(AddAction(file, w.new_session, QKeySequence::New), &QAction::triggered, this, [this] {
    // When KeepChanges() says no, the session in the window and its safety copy both stay as they
    // are.
    if (KeepChanges()) {
      TSessionAutosave::Clear();
      Show({}, {}, false);
    }
  });
  connect(AddAction(file, w.open, QKeySequence::Open), &QAction::triggered, this, &TSessionWindow::ChooseAndOpen);
  connect(AddAction(file, w.save, QKeySequence::Save), &QAction::triggered, this, [this] {
    // A session that has no file yet cannot be saved in place, so Save acts as Save As.
    if (path_.isEmpty()) {
      ChooseAndSave();
    } else if (const QString failed = SaveTo(path_); !failed.isEmpty()) {
      Complain(WindowWords(language_).save_failed, failed);
    }
  });
  connect(AddAction(file, w.save_as, QKeySequence::SaveAs), &QAction::triggered, this,
          [this] { ChooseAndSave(); });
  file.addSeparator();
  connect(AddAction(file, w.import_roster, {}), &QAction::triggered, this, &TSessionWindow::ChooseAndImport);
  // The lambdas fix the argument. Connected directly, the signal's own `checked` flag would arrive
  // as `standings`.
  connect(AddAction(file, w.export_flights, {}), &QAction::triggered, this, [this] { ChooseAndExport(false); });
  connect(AddAction(file, w.export_standings, {}), &QAction::triggered, this, [this] { ChooseAndExport(true); });
  connect(AddAction(file, w.sheets, QKeySequence::Print), &QAction::triggered, this,
          &TSessionWindow::ChooseAndWriteSheets);
  file.addSeparator();
  connect(AddAction(file, w.close, QKeySequence::Close), &QAction::triggered, this, &QWidget::close);
  QMenu& edit = *menuBar()->addMenu(ShownText(w.menu_edit));
  connect(AddAction(edit, w.add_flight, QKeySequence(Qt::CTRL | Qt::Key_Return)), &QAction::triggered, this,
          &TSessionWindow::AddFlight);
  // `roster_` and `events_` are dereferenced when the action fires, not here, so they must be set
  // by the first click rather than when the menus are made.
  connect(AddAction(edit, w.add_competitor, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)), &QAction::triggered,
          this, [this] { AddRowTo(*roster_); });
  connect(AddAction(edit, w.add_event, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)), &QAction::triggered, this,
          [this] { AddRowTo(*events_); });
  connect(AddAction(edit, w.delete_row, QKeySequence(Qt::CTRL | Qt::Key_Delete)), &QAction::triggered, this,
          &TSessionWindow::DeleteCurrentRow);
}

// Reads the whole file before it touches anything, so a file that fails to read leaves the current
// session, its path and its safety copy alone. It does not ask about unsaved changes;
// ChooseAndOpen does that first.
QString TSessionWindow::OpenFile(const QString& path) {
  std::variant<session::Session, QString> read = ReadSessionPath(path, language_);
  if (const QString* failed = std::get_if<QString>(&read)) return *failed;
  TSessionAutosave::Clear();
  // The absolute path keeps pointing at the same file if the working directory changes later.
  Show(std::get<session::Session>(read), QFileInfo(path).absoluteFilePath(), false);
  return {};
}

// Writes the session and, only after the write has succeeded, makes `path` the session's file. On
// failure path_, modified_, the title and the safety copy stay as they were, so nothing claims to
// be saved that is not.
QString TSessionWindow::SaveTo(const QString& path) {
  // Both calls come before the write, because WriteSessionFile sees only session_, not what is
  // still in the window's fields.
  CommitEditing();
  TakeEdits();
  const QString failed = WriteAtomically(path, session::WriteSessionFile(session_));
  if (!failed.isEmpty()) return failed;
  path_ = QFileInfo(path).absoluteFilePath();
  modified_ = false;
  // The safety copy goes only now that the same data is in the session's own file.
  TSessionAutosave::Clear();
  UpdateTitle();
  return {};
}

// A roster, or a table of flights: its competitors join the roster (a bib already
// there keeps its line), its flights come after the session's with the events they
// name; a session without events takes the table's.
QString TSessionWindow::ImportTable(const QString& path) {
  std::variant<QByteArray, QString> bytes = ReadBytes(path);
  // The reason alone does not name the file, so the path goes in front, as in "day.csv: > 64 MiB".
  if (const QString* failed = std::get_if<QString>(&bytes)) return path + QStringLiteral(": ") + *failed;
  const QByteArray& data = std::get<QByteArray>(bytes);
  // The source gets a view into `bytes`, which therefore has to live until the rows have been
  // read.
  batch::MemorySource source(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
  session::TableRowSource rows(source, {.name = QFileInfo(path).fileName().toStdString()});
  if (!rows.Refusal().empty()) return ShownText(rows.Refusal());
  // The setup below and the merge both work on session_, so the window's edits have to be in it
  // first.
  TakeEdits();
  // The table is read under the session's own setup. Only roster, events and flights are merged
  // back afterwards; the setup of the imported session is not copied.
  session::TableSetup setup{.method = session_.setup.method,
                            .l1 = session_.setup.l1,
                            .l2 = session_.setup.l2,
                            .baseline = session_.setup.baseline,
                            .eye_height = session_.setup.eye_height,
                            .rule = session_.setup.rule};
  const session::TableImport import = session::ImportFlightTable(rows, setup, DecimalSeparator());
  // The problems serve two ends: for an unusable table they are the returned reason, one per line;
  // for a usable one they are notes for the status bar.
  QStringList problems;
  for (const session::TableProblem& problem : import.problems)
    problems << ShownText(session::TableProblemText(problem, language_));
  // Nothing has been merged up to here, so a refused table adds no competitor, event or flight.
  if (!import.Usable()) return problems.join(QStringLiteral("\n"));
  // The search runs on the growing roster, so a bib that comes twice in the table is added once.
  // With bib 7 in the session and 7, 9, 9 in the table, one line for 9 is added.
  for (const session::Competitor& c : import.session.roster)
    if (!session::FindCompetitor(session_, c.bib)) session_.roster.push_back(c);
  // Noted before the loop, because the first event added would make the list non-empty and the
  // later events that no flight names would be dropped.
  const bool noEvents = session_.events.empty();
  for (const session::Event& e : import.session.events) {
    const bool named = std::any_of(import.session.flights.begin(), import.session.flights.end(),
                                   [&e](const session::Flight& f) { return f.event == e.name; });
    // Say the table has events A and B, and flights only in A. A session without events gets both;
    // a session that has only C gets A. An event already there under the same name keeps its own
    // settings.
    if ((noEvents || named) && !session::FindEvent(session_, e.name)) session_.events.push_back(e);
  }
  // Flights are appended in the table's order and not compared with those already there, so
  // importing one table twice lists its flights twice.
  session_.flights.insert(session_.flights.end(), import.session.flights.begin(), import.session.flights.end());
  // The path is passed on unchanged: the session still belongs to its old file, from which it now
  // differs.
  Show(session_, path_, true);
  // Set after Show, and the result is still success: the rows were taken, so these notes do not go
  // into an error box.
  if (!problems.isEmpty()) statusBar()->showMessage(problems.join(QStringLiteral("; ")));
  return {};
}

// An export leaves path_, modified_ and the safety copy alone, so a session that has only been
// exported still counts as unsaved.
QString TSessionWindow::ExportFlights(const QString& path) {
  CommitEditing();
  return WriteAtomically(path, FlightsCsv(session_));
}

QString TSessionWindow::ExportStandings(const QString& path) {
  CommitEditing();
  return WriteAtomically(path, StandingsCsv(session_));
}

QString TSessionWindow::WriteSheets(const QString& path) {
  CommitEditing();
  // The flights are evaluated once, and the standings and the sheets both use these results, so
  // their figures agree.
  const std::vector<session::FlightResult> results = session::EvaluateFlights(session_);
  const std::vector<session::EventStandings> standings = session::ComputeStandings(session_, results);
  return WriteSheetsPdf(session::DescribeSheets(session_, results, standings, language_), path,
                        ShownText(session_.title));
}

void TSessionWindow::Complain(std::string_view what, const QString& why) {
  WarnBox(this, language_, ShownText(what), why);
}

// Asks for a path, starting in the folder of the session's file, or where Qt chooses when there is
// none. Cancelling gives an empty string, which callers must check before they use it.
QString TSessionWindow::AskFile(bool save, std::string_view filter, const QString& suffix) {
  const QString folder = path_.isEmpty() ? QString() : QFileInfo(path_).absolutePath();
  QString chosen = save ? QFileDialog::getSaveFileName(this, windowTitle(), folder, ShownText(filter))
                        : QFileDialog::getOpenFileName(this, windowTitle(), folder, ShownText(filter));
  // Only a name without any suffix gets one: with ".pdf", "day" becomes "day.pdf", while "day.v2"
  // stays, since "v2" counts as its suffix.
  if (save && !chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) chosen += suffix;
  return chosen;
}

void TSessionWindow::ChooseAndOpen() {
  // Asked before the file dialog, since opening replaces the session.
  if (!KeepChanges()) return;
  const QString path = AskFile(false, WindowWords(language_).session_files, {});
  if (path.isEmpty()) return;
  if (const QString failed = OpenFile(path); !failed.isEmpty())
    Complain(WindowWords(language_).open_failed, failed);
}

// True only when the file has been written. A cancelled dialog and a failed write both give false,
// so a caller can tell that the changes are still unsaved.
bool TSessionWindow::ChooseAndSave() {
  const QString path =
      AskFile(true, WindowWords(language_).session_files, QStringLiteral(".tsubasami-session.json"));
  if (path.isEmpty()) return false;
  const QString failed = SaveTo(path);
  if (!failed.isEmpty()) Complain(WindowWords(language_).save_failed, failed);
  return failed.isEmpty();
}

// Does not call KeepChanges(), because an import adds to the session instead of replacing it.
void TSessionWindow::ChooseAndImport() {
  const QString path = AskFile(false, WindowWords(language_).table_files, {});
  if (path.isEmpty()) return;
  if (const QString failed = ImportTable(path); !failed.isEmpty())
    Complain(WindowWords(language_).import_failed, failed);
}

void TSessionWindow::ChooseAndExport(bool standings) {
  const QString path = AskFile(true, WindowWords(language_).csv_files, QStringLiteral(".csv"));
  if (path.isEmpty()) return;
  const QString failed = standings ? ExportStandings(path) : ExportFlights(path);
  if (!failed.isEmpty()) Complain(WindowWords(language_).save_failed, failed);
}

void TSessionWindow::ChooseAndWriteSheets() {
  const QString path = AskFile(true, WindowWords(language_).pdf_files, QStringLiteral(".pdf"));
  if (path.isEmpty()) return;
  if (const QString failed = WriteSheets(path); !failed.isEmpty())
    Complain(WindowWords(language_).save_failed, failed);
}

}  // namespace tsubasami
