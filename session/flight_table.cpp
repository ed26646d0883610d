/*
 * Turns the rows of a RowSource into a Session and a list of problems. The first row is matched
 * with the known headings to give column indexes, and these settle the method and the readings it
 * needs. Later rows then become flights, or just competitors and events when the table has no
 * angle column. The steps share one result and the column indexes, so setup, headings, column
 * check and rows must come in that order. A fatal problem in the headings ends the reading, while
 * a problem in a row lets the next rows be read.
 */
#include "session/flight_table.h"

#include <array>
#include <charconv>
#include <map>
#include <string_view>

#include "batch/column_names.h"
#include "session/number_text.h"

namespace tsubasami::session {
namespace {

enum Column { kBib, kName, kTeam, kEvent, kAttempt, kReflight, kNote, kColumnCount };
// The batch's inputs: L1 L2 θ1 θ2 φ1 φ2.
enum Input { kL1, kL2, kTheta1, kTheta2, kPhi1, kPhi2 };

constexpr std::string_view kIdeographicSpace = "\u3000";

// Lower-case ASCII, full-width ASCII as ASCII, spaces (also ideographic) around taken off.
std::string FoldName(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // U+FF01..U+FF5E: EF BC 81..BF, EF BD 80..9E.
    if (byte == 0xEF && i + 2 < text.size() && (text[i + 1] == '\xBC' || text[i + 1] == '\xBD')) {
      // The low bits of the last two bytes rebuild the code point: EF BC 91 gives FF00 + 0 + 11 =
      // U+FF11, which the shift below turns into 31 hex, "1".
      const unsigned code = 0xFF00u + ((static_cast<unsigned char>(text[i + 1]) & 0x3u) << 6) +
                            (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      // U+FF00 and the half-width forms from U+FF5F up share these lead bytes; they fall through
      // and are copied byte by byte.
      if (code >= 0xFF01 && code <= 0xFF5E) {
        out += static_cast<char>(code - 0xFF01 + 0x21);
        i += 3;
        continue;
      }
    }
    out += byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : static_cast<char>(byte);
    ++i;
  }
  const auto trim = [&out](bool front) {
    // Loops because ASCII and ideographic spaces may be mixed at one end; an ideographic space is
    // three bytes in UTF-8, hence the 3 below.
    for (;;) {
      if (out.empty()) return;
      if (front ? out.front() == ' ' : out.back() == ' ') {
        front ? void(out.erase(0, 1)) : out.pop_back();
      } else if (front ? out.starts_with(kIdeographicSpace) : out.ends_with(kIdeographicSpace)) {
        front ? void(out.erase(0, 3)) : out.resize(out.size() - 3);
      } else {
        return;
      }
    }
  };
  trim(true);
  trim(false);
  return out;
}

std::optional<Column> ColumnNamedBy(std::string_view name) {
  // The keys must stand in the form FoldName returns, since only the heading looked up is folded.
  static const std::map<std::string, Column, std::less<>> kNames = {
      {"bib", kBib},         {"ゼッケン", kBib}, {"番号", kBib},          {"name", kName},
      {"氏名", kName},       {"名前", kName},    {"team", kTeam},         {"チーム", kTeam},
      {"班", kTeam},         {"event", kEvent},  {"種目", kEvent},        {"attempt", kAttempt},
      {"回", kAttempt},      {"試技", kAttempt}, {"reflight", kReflight}, {"re-flight", kReflight},
      {"再飛行", kReflight}, {"note", kNote},    {"備考", kNote},         {"メモ", kNote}};
  const auto found = kNames.find(FoldName(name));
  if (found == kNames.end()) return std::nullopt;
  return found->second;
}

// Three outcomes: yes, no, or nullopt for a text that is neither. Empty counts as no, so a table
// without the column has no re-flights.
std::optional<bool> ReflightMark(std::string_view text) {
  const std::string folded = FoldName(text);
  for (const std::string_view yes : {"yes", "y", "1", "true", "x", "○", "再"})
    if (folded == yes) return true;
  for (const std::string_view no : {"", "no", "n", "0", "false", "-"})
    if (folded == no) return false;
  return std::nullopt;
}

bool IsLost(std::string_view text) {
  const std::string folded = FoldName(text);
  return folded.empty() || folded == "lost" || folded == "ロスト";
}

// Serves one table: Read moves result_ out at its end, and the column indexes and counters are not
// reset.
class TableReading {
 public:
  TableReading(const TableSetup& setup, char separator) : setup_(setup), separator_(separator) {}
  TableImport Read(RowSource& rows);

 private:
  bool ReadNames(const TableRow& row);
  void CheckColumns();
  void ReadRow(const TableRow& row);
  // An absent column and a row shorter than the headings both read as an empty text, so callers
  // need no bounds check.
  std::string Field(const TableRow& row, std::optional<std::size_t> column) const {
    return column && *column < row.fields.size() ? row.fields[*column] : std::string();
  }
  void TakeDistance(const TableRow& row, Input input, std::string& setup_text, std::optional<std::string>& seen);
  void AddCompetitor(const TableRow& row, const std::string& bib);
  std::string EventOf(const TableRow& row);
  void Problem(TableProblemKind kind, std::size_t line, std::string subject = {}) {
    result_.problems.push_back({kind, line, std::move(subject)});
  }

  const TableSetup& setup_;
  char separator_;
  TableImport result_;
  std::array<std::optional<std::size_t>, kColumnCount> columns_{};
  // Indexed by Input, so that enum must keep the order in which batch::InputNamedBy numbers the
  // inputs.
  std::array<std::optional<std::size_t>, batch::kInputCount> inputs_{};
  std::optional<std::string> l1_seen_, l2_seen_;
  std::map<std::string, std::size_t, std::less<>> attempts_;  // bib + event -> flights so far
  bool roster_only_ = false;                                  // no reading columns: competitors only
};

bool TableReading::ReadNames(const TableRow& row) {
  for (std::size_t i = 0; i < row.fields.size(); ++i) {
    // A slot already filled is not taken again, so of two columns with the same heading the first
    // is used.
    if (const std::optional<Column> column = ColumnNamedBy(row.fields[i]); column && !columns_[*column]) {
      columns_[*column] = i;
    } else if (const std::optional<std::size_t> input = batch::InputNamedBy(row.fields[i]);
               input && !inputs_[*input]) {
      inputs_[*input] = i;
    }
  }
  if (row.damaged || !columns_[kBib]) return Problem(TableProblemKind::kNoColumnNames, row.line), false;
  return true;
}

void TableReading::CheckColumns() {
  Setup& s = result_.session.setup;
  const bool names_angles = inputs_[kTheta1] || inputs_[kTheta2];
  // A method given outright wins, then a given baseline, then the headings. With a baseline in the
  // setup and θ1 in the table, the method is still baseline and the θ columns go unread.
  s.method = setup_.method              ? *setup_.method
             : !setup_.baseline.empty() ? Method::kBaseline
             : names_angles             ? Method::kTwoLine
                                        : Method::kBaseline;
  // L1 and L2 do not count as readings here: a table of bib and L1 is still a roster, and returns
  // before missing columns are looked for.
  roster_only_ = !names_angles && !inputs_[kPhi1] && !inputs_[kPhi2];
  if (roster_only_) return;
  std::vector<Input> needed = {kPhi1, kPhi2};
  if (s.method == Method::kTwoLine) needed = {kTheta1, kPhi1, kTheta2, kPhi2};
  for (const Input input : needed)
    if (!inputs_[input]) Problem(TableProblemKind::kMissingColumn, 1, std::string(batch::InputName(input)));
}

// The first row read sets `seen`, and fills the setup's text if that was empty. Each row must then
// equal both: a setup of 50 against a table of 40 is reported from the first row on. The
// comparison is of texts, not of numbers.
void TableReading::TakeDistance(const TableRow& row, Input input, std::string& setup_text,
                                std::optional<std::string>& seen) {
  if (!inputs_[input]) return;
  const std::string text = LocaleToFile(FoldName(Field(row, inputs_[input])), separator_);
  if (!seen) {
    seen = text;
    if (setup_text.empty()) setup_text = text;
  }
  if (text != *seen || text != setup_text)
    Problem(TableProblemKind::kOtherDistance, row.line, std::string(batch::InputName(input)));
}

void TableReading::AddCompetitor(const TableRow& row, const std::string& bib) {
  const std::string name = Field(row, columns_[kName]);
  const std::string team = Field(row, columns_[kTeam]);
  Session& session = result_.session;
  if (const Competitor* known = FindCompetitor(session, bib)) {
    // An empty name or team on a later row is no contradiction; only a different, non-empty one is
    // reported.
    if ((!name.empty() && name != known->name) || (!team.empty() && team != known->team))
      Problem(TableProblemKind::kOtherName, row.line, bib);
    return;
  }
  session.roster.push_back({.bib = bib, .name = name, .team = team});
}

std::string TableReading::EventOf(const TableRow& row) {
  std::string name = Field(row, columns_[kEvent]);
  const bool target = !setup_.target.empty();
  // The kind depends on the setup alone, so either all events of a table are target events or none
  // is.
  if (name.empty()) name = EventKindName(target ? EventKind::kTarget : EventKind::kHighest);
  if (FindEvent(result_.session, name) == nullptr)
    result_.session.events.push_back(
        {.name = name, .kind = target ? EventKind::kTarget : EventKind::kHighest, .target = setup_.target});
  return name;
}

// The checks that leave a row out come before anything is stored, so a rejected row adds no
// competitor or event, sets no distance and counts as no attempt.
void TableReading::ReadRow(const TableRow& row) {
  if (row.damaged) return Problem(TableProblemKind::kDamagedRow, row.line);
  const std::string bib = FoldName(Field(row, columns_[kBib]));
  if (bib.empty()) return Problem(TableProblemKind::kNoBib, row.line);
  if (roster_only_) {
    AddCompetitor(row, bib);
    // Called for its effect of adding the event; the name is not needed without a flight.
    EventOf(row);
    return;
  }
  Flight flight{.bib = bib};
  const std::string attempt = FoldName(Field(row, columns_[kAttempt]));
  const std::optional<bool> reflight = ReflightMark(Field(row, columns_[kReflight]));
  if (!reflight) return Problem(TableProblemKind::kBadReflight, row.line, Field(row, columns_[kReflight]));
  if (!attempt.empty()) {
    const auto [end, error] = std::from_chars(attempt.data(), attempt.data() + attempt.size(), flight.attempt);
    // The whole text must be the number: "2a" stops before its end, "0" is below 1, and a figure
    // too big for an int sets the error.
    if (error != std::errc() || end != attempt.data() + attempt.size() || flight.attempt < 1)
      return Problem(TableProblemKind::kBadAttempt, row.line, attempt);
  }
  TakeDistance(row, kL1, result_.session.setup.l1, l1_seen_);
  TakeDistance(row, kL2, result_.session.setup.l2, l2_seen_);
  AddCompetitor(row, bib);
  // Must come before the count below, whose key needs the event's final name, also when the cell
  // was empty.
  flight.event = EventOf(row);
  std::size_t& earlier = attempts_[bib + '\n' + flight.event];
  // With two earlier flights of this bib in this event, an empty attempt becomes 3. Rows with a
  // written attempt are counted too.
  if (attempt.empty()) flight.attempt = static_cast<int>(earlier + 1);
  ++earlier;
  flight.reflight = *reflight;
  flight.note = Field(row, columns_[kNote]);
  const bool two_line = result_.session.setup.method == Method::kTwoLine;
  for (std::size_t i = 0; i < kStationCount; ++i) {
    // The baseline method has no θ; "0" stands in so that IsLost judges the station by φ alone.
    // Adding i relies on θ1, θ2 and φ1, φ2 being neighbours in Input.
    const std::string theta = two_line ? Field(row, inputs_[kTheta1 + i]) : std::string("0");
    const std::string phi = Field(row, inputs_[kPhi1 + i]);
    StationReading& station = flight.stations[i];
    station.lost = IsLost(theta) || IsLost(phi);
    // One lost angle loses the station, and neither text is then stored.
    if (station.lost) continue;
    if (two_line) station.theta = LocaleToFile(theta, separator_);
    station.phi = LocaleToFile(phi, separator_);
  }
  result_.session.flights.push_back(std::move(flight));
}

TableImport TableReading::Read(RowSource& rows) {
  Setup& s = result_.session.setup;
  // Copied before any row is read, because TakeDistance compares the table's L1 and L2 with these
  // and fills them in when empty.
  s.l1 = setup_.l1, s.l2 = setup_.l2, s.baseline = setup_.baseline;
  s.eye_height = setup_.eye_height;
  s.rule = setup_.rule;
  TableRow row;
  if (!rows.Next(row)) return Problem(TableProblemKind::kNoColumnNames, 1), std::move(result_);
  if (!ReadNames(row)) return std::move(result_);
  CheckColumns();
  // A missing column stops here, before the data rows. A differing distance is fatal too but found
  // later, so the rows are still read to the end and the caller has to ask Usable().
  if (!result_.Usable()) return std::move(result_);
  while (rows.Next(row)) ReadRow(row);
  return std::move(result_);
}

}  // namespace

TableImport ImportFlightTable(RowSource& rows, const TableSetup& setup, char separator) {
  TableReading reading(setup, separator);
  return reading.Read(rows);
}

}  // namespace tsubasami::session
