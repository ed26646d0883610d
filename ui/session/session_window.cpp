/*
 * Keeps the widgets, session_ and the autosave in step. An edit reaches MarkChanged, which reads
 * all widgets into session_, derives results, standings and problems from it, and writes the
 * autosave; Show goes the other way, from a session to the widgets. Tables and combo boxes signal
 * a change whether the user or the code made it, so filling_ must be true while code writes to
 * them, or a half-filled window would be read back as an edit. Closing first commits an open cell
 * editor and then asks about changes.
 */
#include "ui/session/session_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calc/decimal_separator.h"
#include "present/text_pattern.h"
#include "session/flight_result.h"
#include "session/number_text.h"
#include "session/session_problems.h"
#include "session/session_texts.h"
#include "session/standings.h"
#include "ui/application.h"
#include "ui/form_placement.h"
#include "ui/session/session_autosave.h"
#include "ui/session/session_boxes.h"
#include "ui/session/session_tables.h"
#include "ui/session/session_words.h"
#include "ui/window_language.h"

namespace tsubasami {
namespace {

// In a tab's or a form row's label an & makes the next letter an Alt shortcut. All are removed, so
// "&Date" would show as "Date".
QString Plain(std::string_view words) { return ShownText(words).remove(QLatin1Char('&')); }

QString Figure(const std::string& fileForm, char separator) {
  return ShownText(session::FileToLocale(fileForm, separator));
}

// Text that is no proper figure is not refused here; it goes into the session, where Refresh looks
// for problems.
std::string FileFigure(const QLineEdit& box, char separator) {
  return session::LocaleToFile(box.text().trimmed().toStdString(), separator);
}

}  // namespace

// The separator is fetched once and kept, so figures are read back with the one they were shown
// with. The widgets must exist before ConnectEdits and Show use them.
TSessionWindow::TSessionWindow(QWidget* owner, present::Language language)
    : QMainWindow(owner, Qt::Window), language_(language), separator_(DecimalSeparator()) {
  setObjectName(QStringLiteral("sessionWindow"));
  // Closing only hides the window, so pointers to it stay valid and it can be shown again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  askUnsaved_ = [this] {
    const QMessageBox::StandardButton answer =
        AskBox(this, language_, windowTitle(), ShownText(WindowWords(language_).unsaved_question),
               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save) return TUnsavedAnswer::kSave;
    // An answer other than Save or Discard, such as dismissing the box, counts as staying.
    return answer == QMessageBox::Discard ? TUnsavedAnswer::kDiscard : TUnsavedAnswer::kCancel;
  };
  tabs_ = new QTabWidget(this);
  const TSessionWindowWords& w = WindowWords(language_);
  // The setup scrolls, so that the window fits a small screen.
  auto* setup = new QScrollArea(this);
  setup->setWidgetResizable(true);
  setup->setFrameShape(QFrame::NoFrame);
  setup->setWidget(MakeSetupTab());
  tabs_->addTab(setup, Plain(w.tab_setup));
  // MakeTableTab sets the member it is given; roster_, flights_ and standings_ are null until
  // these calls, so the set-up below has to follow them.
  tabs_->addTab(MakeTableTab(roster_), Plain(w.tab_roster));
  tabs_->addTab(MakeTableTab(flights_), Plain(w.tab_flights));
  tabs_->addTab(MakeTableTab(standings_), Plain(w.tab_standings));
  standings_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SetUpRosterTable(*roster_, language_);
  SetUpFlightTable(*flights_, language_);
  setCentralWidget(tabs_);
  MakeMenus();
  ConnectEdits();
  resize(960, 600);
  // Fills the window from an empty session. As it is not modified, no autosave is written over one
  // that a crash may have left.
  Show({}, {}, false);
}

// An editor still open commits its text as the window goes: too late to count.
TSessionWindow::~TSessionWindow() { filling_ = true; }

QWidget* TSessionWindow::MakeTableTab(QTableWidget*& table) {
  table = new QTableWidget(this);
  table->setTabKeyNavigation(true);
  return table;
}

QWidget* TSessionWindow::MakeSetupTab() {
  const TSessionWindowWords& w = WindowWords(language_);
  auto* page = new QWidget(this);
  auto* form = new QFormLayout;
  title_ = new QLineEdit(page);
  date_ = new QLineEdit(page);
  method_ = new QComboBox(page);
  // The order matters: FillFromSession and TakeEdits take index 0 for the two-line method and 1
  // for the baseline.
  method_->addItem(ShownText(session::MethodWords(session::Method::kTwoLine, language_)));
  method_->addItem(ShownText(session::MethodWords(session::Method::kBaseline, language_)));
  rule_ = new QComboBox(page);
  // Here too the index carries the meaning: 0 is no score, 1 a re-flight.
  rule_->addItem(ShownText(session::RuleWords(session::LostRule::kNoScore, language_)));
  rule_->addItem(ShownText(session::RuleWords(session::LostRule::kReflight, language_)));
  form->addRow(Plain(w.session_title), title_);
  form->addRow(Plain(w.date), date_);
  form->addRow(Plain(w.method), method_);
  const std::string_view names[3] = {w.l1, w.l2, w.baseline};
  // Index 0 is L1, 1 is L2 and 2 the baseline; filling, reading and enabling the boxes all count
  // on it.
  for (int i = 0; i < 3; ++i) form->addRow(Plain(names[i]), distances_[i] = new QLineEdit(page));
  for (int s = 0; s < 2; ++s)
    form->addRow(ShownText(present::Format(w.eye_height, {std::to_string(s + 1)})),
                 eyeHeights_[s] = new QLineEdit(page));
  form->addRow(Plain(w.rule), rule_);
  problems_ = new QLabel(page);
  problems_->setWordWrap(true);
  problems_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  events_ = new QTableWidget(page);
  events_->setTabKeyNavigation(true);
  // Makes the columns, which have to be there before FillEvents puts items into them.
  SetUpEventTable(*events_, language_);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(new QLabel(Plain(w.events), page));
  layout->addWidget(events_, 1);
  layout->addWidget(problems_);
  return page;
}

// The standings are left out, being output only.
void TSessionWindow::ConnectEdits() {
  // textEdited comes from typing alone, not from setText, so filling these boxes raises no signal
  // here.
  for (QLineEdit* box :
       {title_, date_, distances_[0], distances_[1], distances_[2], eyeHeights_[0], eyeHeights_[1]})
    connect(box, &QLineEdit::textEdited, this, &TSessionWindow::MarkChanged);
  // currentIndexChanged also fires when the code sets the index; MarkChanged ignores it while
  // filling_ is true.
  for (QComboBox* box : {method_, rule_})
    connect(box, &QComboBox::currentIndexChanged, this, &TSessionWindow::MarkChanged);
  for (QTableWidget* table : {events_, roster_, flights_})
    connect(table, &QTableWidget::itemChanged, this, &TSessionWindow::MarkChanged);
}

// The order counts: modified_ is set before Refresh, which puts it in the title. A session shown
// as modified, such as a restored one, goes into the autosave at once, without waiting for a first
// edit.
void TSessionWindow::Show(const session::Session& session, const QString& path, bool modified) {
  session_ = session;
  path_ = path;
  FillFromSession();
  modified_ = modified;
  Refresh();
  if (modified_) TSessionAutosave::Write(session_);
}

void TSessionWindow::FillFromSession() {
  // Without this, setting the method's index could already run TakeEdits, which would overwrite
  // session_ with the old contents of the tables not yet filled.
  filling_ = true;
  const session::Setup& setup = session_.setup;
  title_->setText(ShownText(session_.title));
  date_->setText(ShownText(session_.date));
  method_->setCurrentIndex(setup.method == session::Method::kBaseline ? 1 : 0);
  rule_->setCurrentIndex(setup.rule == session::LostRule::kReflight ? 1 : 0);
  const std::string* distances[3] = {&setup.l1, &setup.l2, &setup.baseline};
  for (int i = 0; i < 3; ++i) distances_[i]->setText(Figure(*distances[i], separator_));
  for (int s = 0; s < 2; ++s)
    eyeHeights_[s]->setText(Figure(setup.eye_height[static_cast<std::size_t>(s)], separator_));
  FillEvents(*events_, session_.events, separator_);
  FillRoster(*roster_, session_.roster);
  FillFlights(*flights_, session_.flights, separator_);
  filling_ = false;
}

// The session as the window shows it now.
void TSessionWindow::TakeEdits() {
  // Reads every widget, not just the one edited, and the disabled boxes too, so the figures of the
  // method not in use are kept.
  session::Setup& setup = session_.setup;
  // The title keeps its outer blanks, unlike the date and the figures.
  session_.title = title_->text().toStdString();
  session_.date = date_->text().trimmed().toStdString();
  setup.method = method_->currentIndex() == 1 ? session::Method::kBaseline : session::Method::kTwoLine;
  setup.rule = rule_->currentIndex() == 1 ? session::LostRule::kReflight : session::LostRule::kNoScore;
  setup.l1 = FileFigure(*distances_[0], separator_);
  setup.l2 = FileFigure(*distances_[1], separator_);
  setup.baseline = FileFigure(*distances_[2], separator_);
  for (std::size_t s = 0; s < 2; ++s) setup.eye_height[s] = FileFigure(*eyeHeights_[s], separator_);
  session_.events = ReadEvents(*events_, separator_);
  session_.roster = ReadRoster(*roster_);
  session_.flights = ReadFlights(*flights_, separator_);
}

// The editor of a cell commits its text as it loses the keyboard.
void TSessionWindow::CommitEditing() {
  // A focus inside a table but not on the table itself is taken for an open cell editor. Moving it
  // to the table commits the text, which runs MarkChanged, so session_ and modified_ are up to
  // date on return.
  QWidget* focus = QApplication::focusWidget();
  for (QTableWidget* table : {events_, roster_, flights_})
    if (focus && focus != table && table->isAncestorOf(focus)) table->setFocus();
}

void TSessionWindow::MarkChanged() {
  // The change came from the code, which refreshes by itself once it is done filling.
  if (filling_) return;
  // Comes before Refresh, which derives everything from session_ and not from the widgets.
  TakeEdits();
  modified_ = true;
  Refresh();
  // A failed write does not stop the editing: session_ has the change already, the status bar
  // gives the reason, and the next edit tries again.
  const QString failed = TSessionAutosave::Write(session_);
  if (!failed.isEmpty())
    statusBar()->showMessage(
        ShownText(present::Format(WindowWords(language_).autosave_failed, {failed.toStdString()})));
}

// What follows from the session: statuses and heights, the standings, the problems.
void TSessionWindow::Refresh() {
  const bool twoLine = session_.setup.method == session::Method::kTwoLine;
  // Boxes the method does not use are disabled, not cleared.
  distances_[0]->setEnabled(twoLine);
  distances_[1]->setEnabled(twoLine);
  distances_[2]->setEnabled(!twoLine);
  for (QLineEdit* box : eyeHeights_) box->setEnabled(!twoLine);
  const std::vector<session::FlightResult> results = session::EvaluateFlights(session_);
  // ShowResults changes items of a connected table; unguarded, that would call MarkChanged and
  // enter Refresh again from within.
  filling_ = true;
  ShowResults(*flights_, results, session_.setup.method, language_);
  filling_ = false;
  // Needs no guard, since the standings table is not connected. It uses the same results as the
  // flights table, so the two agree.
  ShowStandings(*standings_, session_, session::ComputeStandings(session_, results), language_);
  QStringList problems;
  for (const session::Problem& problem : session::FindProblems(session_))
    problems << ShownText(session::ProblemText(problem, language_));
  problems_->setText(problems.isEmpty()
                         ? QString()
                         : ShownText(WindowWords(language_).problems) + problems.join(QStringLiteral("\n")));
  UpdateTitle();
}

// Shows the file's name without its folder: a changed /tmp/day.json starts the title with
// "*day.json".
void TSessionWindow::UpdateTitle() {
  const TSessionWindowWords& w = WindowWords(language_);
  const QString name = path_.isEmpty() ? ShownText(w.untitled) : QFileInfo(path_).fileName();
  setWindowTitle((modified_ ? QStringLiteral("*") : QString()) + name + QStringLiteral(" — ") +
                 ShownText(w.title));
}

// The event is taken from the last flight, failing that from the first event, and stays empty when
// there is neither.
void TSessionWindow::AddFlight() {
  session::Flight flight;
  if (!session_.flights.empty()) {
    flight.event = session_.flights.back().event;
  } else if (!session_.events.empty()) {
    flight.event = session_.events.front().name;
  }
  // The tab comes to the front first, since a table on a hidden page cannot take the keyboard.
  tabs_->setCurrentWidget(flights_);
  // The new row's items signal one by one; held back here, they lead to a single MarkChanged on
  // the complete row.
  filling_ = true;
  AppendFlight(*flights_, flight, separator_);
  filling_ = false;
  MarkChanged();
  flights_->setFocus();
  flights_->setCurrentCell(flights_->rowCount() - 1, kBibColumn);
}

// A new competitor or event at the end of its table, its first cell ready for typing.
void TSessionWindow::AddRowTo(QTableWidget& table) {
  // The whole table is refilled from session_ below, so session_ must first hold what the widgets
  // show.
  TakeEdits();
  filling_ = true;
  if (&table == events_) {
    session_.events.emplace_back();
    FillEvents(table, session_.events, separator_);
  } else {
    session_.roster.emplace_back();
    FillRoster(table, session_.roster);
  }
  filling_ = false;
  MarkChanged();
  // The events table is no tab itself but sits inside the setup page, tab 0; the roster's table is
  // its own tab.
  tabs_->setCurrentWidget(&table == events_ ? tabs_->widget(0) : &table);
  table.setFocus();
  table.setCurrentCell(table.rowCount() - 1, 0);
}

void TSessionWindow::DeleteCurrentRow() {
  // The table itself must have the keyboard. While a cell is being typed into, its editor has it,
  // the cast gives null and no row is removed.
  QTableWidget* table = qobject_cast<QTableWidget*>(focusWidget());
  if (!table || table == standings_ || table->currentRow() < 0) return;
  const int row = table->currentRow();
  table->removeRow(row);
  // Removing a row raises no itemChanged, so the change is reported by hand.
  MarkChanged();
  // Stays at the same place or moves to the new last row: with row 2 of 3 removed, min(2, 1) gives
  // 1. An emptied table gives -1, no current cell.
  table->setCurrentCell(std::min(row, table->rowCount() - 1), table->currentColumn());
}

// True means the caller may go on and drop the session. The open editor is committed first,
// because that can turn modified_ on and so decide whether to ask at all.
bool TSessionWindow::KeepChanges() {
  CommitEditing();
  if (!modified_) return true;
  switch (askUnsaved_()) {
    // Choosing to save is not enough: the window goes only if ChooseAndSave returns true.
    case TUnsavedAnswer::kSave: return ChooseAndSave();
    case TUnsavedAnswer::kDiscard: return true;
    case TUnsavedAnswer::kCancel: return false;
  }
  return false;
}

// Once the window manager has framed it, the frame is kept within the screen.
bool TSessionWindow::event(QEvent* event) {
  // The first paint shows that the window is on the screen; the flag keeps this to once. The call
  // is queued, so it runs after this event is handled, and is dropped if the window is destroyed
  // before.
  if (event->type() == QEvent::Paint && !frameFitted_) {
    frameFitted_ = true;
    QMetaObject::invokeMethod(
        this, [this] { FitFrameOnScreen(*this); }, Qt::QueuedConnection);
  }
  return QMainWindow::event(event);
}

// Closed by the user, the changes saved or given up: the autosave goes. Closed because
// the program is being ended (a signal), nothing is asked and the autosave stays, to be
// offered at the next start.
void TSessionWindow::closeEvent(QCloseEvent* event) {
  // Comes before KeepChanges, whose question could hold up the ending program.
  if (TApplication* application = TApplication::Instance(); application && application->Ending()) {
    event->accept();
    return;
  }
  if (!KeepChanges()) {
    event->ignore();
    return;
  }
  // Reached only once the changes are saved or given up; staying returns above with the autosave
  // untouched.
  TSessionAutosave::Clear();
  // The window lives on hidden, and a later close would otherwise ask about the same changes
  // again.
  modified_ = false;
  event->accept();
}

}  // namespace tsubasami
