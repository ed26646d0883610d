// The launch day's window: a session's setup and events, its roster and its flights,
// each flight's status and height as entered, and the standings, on four tabs. Separate
// from the calculator's main window, which it leaves as it is: opened from the answer
// box's context menu or by `tsubasami --session FILE`, owned by the main window (no
// taskbar button of its own), in the application's font (IPA P Gothic).
//
// Keys: a cell is typed into at once; Tab and Shift+Tab go along the row, the arrows
// about; Space ticks a lost station, a re-flight or a target event. Ctrl+Return adds a
// flight (the event of the flight before, the bib's cell ready for typing),
// Ctrl+Shift+R a competitor, Ctrl+Shift+E an event, Ctrl+Delete removes the row under
// the keyboard; Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+P (the sheets as PDF) and
// Ctrl+W as everywhere, Ctrl+PgUp/PgDn between the tabs.
//
// A cell still being typed into counts as typed for every file operation and on close.
// Every change is kept at once in the autosave (session_autosave.h); the window closes
// cleanly, dropping the autosave, once the session is saved or its changes are given
// up. Statuses, heights and standings come from session/ and are never worked out here.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>

#include "present/language.h"
#include "session/session.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace tsubasami {

class TSessionWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The user's answer to "save the changes?": save, give them up, or stay.
  enum class TUnsavedAnswer { kSave, kDiscard, kCancel };

  explicit TSessionWindow(QWidget* owner, present::Language language);
  ~TSessionWindow() override;

  const session::Session& Session() const { return session_; }
  // Shows `session` as a new, unsaved one (`path` empty) or as the file at `path`.
  void Show(const session::Session& session, const QString& path, bool modified);

  // The file operations of the menu, without their file dialogs; each says why it
  // failed, or returns an empty text.
  QString OpenFile(const QString& path);
  QString SaveTo(const QString& path);
  QString ImportTable(const QString& path);
  QString ExportFlights(const QString& path);
  QString ExportStandings(const QString& path);
  QString WriteSheets(const QString& path);

  // Adds a flight and puts the bib's cell of it under the keyboard.
  void AddFlight();

  const QString& FilePath() const { return path_; }
  bool Modified() const { return modified_; }
  // Replaces the question asked before changes would be lost (tests answer it themselves).
  void SetUnsavedQuestion(std::function<TUnsavedAnswer()> ask) { askUnsaved_ = std::move(ask); }

  QTabWidget* Tabs() const { return tabs_; }
  QTableWidget* Flights() const { return flights_; }
  QTableWidget* Roster() const { return roster_; }
  QTableWidget* Events() const { return events_; }
  QTableWidget* Standings() const { return standings_; }
  QComboBox* MethodBox() const { return method_; }
  QComboBox* RuleBox() const { return rule_; }
  QLineEdit* DistanceBox(int which) const { return distances_[which]; }  // L1, L2, baseline
  QLabel* ProblemsLabel() const { return problems_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void MakeMenus();
  QWidget* MakeSetupTab();
  QWidget* MakeTableTab(QTableWidget*& table);
  void ConnectEdits();
  void FillFromSession();
  void TakeEdits();
  void CommitEditing();
  void Refresh();
  void MarkChanged();
  void UpdateTitle();
  bool KeepChanges();
  void AddRowTo(QTableWidget& table);
  void DeleteCurrentRow();
  void Complain(std::string_view what, const QString& why);
  void ChooseAndOpen();
  bool ChooseAndSave();
  void ChooseAndImport();
  void ChooseAndExport(bool standings);
  void ChooseAndWriteSheets();
  QString AskFile(bool save, std::string_view filter, const QString& suffix);

  present::Language language_;
  char separator_;
  session::Session session_;
  QString path_;
  bool modified_ = false;
  bool filling_ = false;
  bool frameFitted_ = false;
  std::function<TUnsavedAnswer()> askUnsaved_;
  QTabWidget* tabs_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLineEdit* date_ = nullptr;
  QComboBox* method_ = nullptr;
  QComboBox* rule_ = nullptr;
  QLineEdit* distances_[3] = {};
  QLineEdit* eyeHeights_[2] = {};
  QLabel* problems_ = nullptr;
  QTableWidget* events_ = nullptr;
  QTableWidget* roster_ = nullptr;
  QTableWidget* flights_ = nullptr;
  QTableWidget* standings_ = nullptr;
};

}  // namespace tsubasami
