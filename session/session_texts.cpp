/*
 * Puts flight results, setup choices, session problems and file or table errors into short
 * Japanese or English texts. Both languages stand side by side in the code; Pick takes one and
 * Format fills its numbered places with the values. ResultWords joins StatusWords with Reason,
 * which leaves lost stations, bad readings and missing heights to helpers of their own.
 * ProblemText, FileErrorText and TableProblemText switch on the kind, and the kind decides which
 * fields of the problem are read. No state is kept between calls.
 */
#include "session/session_texts.h"

#include "present/check_texts.h"
#include "present/text_pattern.h"

namespace tsubasami::session {
namespace {

using present::Format;

bool Ja(Language language) { return language == Language::kJapanese; }

// The result is a view of one of the two arguments, so it lives only as long as that text. The
// callers here pass string literals, which last for the whole program; that is what lets
// StatusWords and its neighbours return views.
std::string_view Pick(Language language, std::string_view japanese, std::string_view english) {
  return Ja(language) ? japanese : english;
}

// Needs at least one lost flag set, as is expected with kLost. Once the case of both is handled, a
// clear first flag is taken to mean station 2.
std::string LostStations(const FlightResult& result, Language language) {
  if (result.lost[0] && result.lost[1])
    return std::string(Pick(language, "両方の観測点がロスト", "both stations lost the track"));
  return Format(Pick(language, "観測点{1}がロスト", "station {1} lost the track"), {result.lost[0] ? "1" : "2"});
}

// Stations count from 0 in the data and from 1 in the text: kTheta at station 1 becomes "θ2".
std::string ReadingName(const ReadingPlace& place) {
  return std::string(place.kind == ReadingKind::kTheta ? "θ" : "φ") + std::to_string(place.station + 1);
}

// The quadrant flag is tested first, so it decides the wording whatever `problem` holds. Of the
// text problems only kOutOfRange has words of its own; the rest read as "not a number".
std::string BadReading(const ReadingPlace& place, Language language) {
  const std::string name = ReadingName(place);
  if (place.outside_quadrant)
    return Format(Pick(language, "{1} が 0° と 90° の間にありません", "{1} is not between 0° and 90°"), {name});
  if (place.problem == TextProblem::kOutOfRange)
    return Format(Pick(language, "{1} が大きすぎます", "{1} is out of range"), {name});
  return Format(Pick(language, "{1} が数値ではありません", "{1} is not a number"), {name});
}

std::string NoHeight(Outcome outcome, Language language) {
  switch (outcome) {
    case Outcome::kZeroElevation: return std::string(Pick(language, "仰角が 0 です", "an elevation is 0"));
    case Outcome::kOverflow: return std::string(Pick(language, "桁があふれました", "the computation overflowed"));
    // Covers the outcomes without words of their own, so a new Outcome value gets this general
    // text until a case is added.
    default: return std::string(Pick(language, "高さが求まりません", "the readings give no height"));
  }
}

// An empty text means there is nothing to explain, and ResultWords then leaves out the separator
// too. The switch has no default, so a compiler that warns about unhandled enumerators can point
// out a new FlightReason; such a value would otherwise end in the empty text below.
std::string Reason(const FlightResult& result, Language language) {
  switch (result.reason) {
    case FlightReason::kNone: return {};
    case FlightReason::kUnknownCompetitor:
      return std::string(Pick(language, "名簿にないゼッケン", "bib not on the roster"));
    case FlightReason::kUnknownEvent: return std::string(Pick(language, "ない種目", "no such event"));
    case FlightReason::kBadSetup:
      return std::string(Pick(language, "設定に問題があります", "the setup has a problem"));
    case FlightReason::kLost: return LostStations(result, language);
    case FlightReason::kReadingMissing:
      return Format(Pick(language, "{1} がまだです", "{1} not in yet"), {ReadingName(result.reading)});
    case FlightReason::kBadReading: return BadReading(result.reading, language);
    case FlightReason::kNoHeight: return NoHeight(result.outcome, language);
    case FlightReason::kOutOfRange:
      return std::string(Pick(language, "高さが大きすぎます", "height out of range"));
    case FlightReason::kNotClosed:
      // `check` may be absent, so it is tested before the verdict is read; without one the
      // brackets stay empty.
      return Format(Pick(language, "一致が確かめられない（{1}）", "not closed ({1})"),
                    {result.check ? present::VerdictShort(result.check->verdict, language) : ""});
  }
  return {};
}

}  // namespace

std::string_view StatusWords(FlightStatus status, Language language) {
  switch (status) {
    case FlightStatus::kPending: return Pick(language, "読み取り待ち", "pending");
    case FlightStatus::kValid: return Pick(language, "有効", "valid");
    case FlightStatus::kNoScore: return Pick(language, "記録なし", "no score");
    case FlightStatus::kReflight: return Pick(language, "再飛行", "re-flight");
    case FlightStatus::kInvalid: return Pick(language, "無効", "invalid");
  }
  return {};
}

// A choice of two: any value but kBaseline reads as two-line. RuleWords and EventKindWords work
// the same way, so a third enumerator would silently take the second text until these are changed.
std::string_view MethodWords(Method method, Language language) {
  return method == Method::kBaseline ? Pick(language, "基線法（仰角のみ）", "baseline (elevations only)")
                                     : Pick(language, "2 本の線（L1 L2 θ φ）", "two-line (L1 L2 θ φ)");
}

std::string_view RuleWords(LostRule rule, Language language) {
  return rule == LostRule::kReflight ? Pick(language, "再飛行", "re-flight")
                                     : Pick(language, "記録なし", "no score");
}

std::string_view EventKindWords(EventKind kind, Language language) {
  return kind == EventKind::kTarget ? Pick(language, "目標高度", "target height")
                                    : Pick(language, "最高高度", "highest flight");
}

std::string ResultWords(const FlightResult& result, Language language) {
  std::string words(StatusWords(result.status, language));
  const std::string reason = Reason(result, language);
  // data() hands over a plain C string, which works because both separators are whole,
  // null-terminated literals. A view cut out of a longer text would bring along what follows it.
  if (!reason.empty()) words += Pick(language, "：", ": ").data() + reason;
  return words;
}

// `subject` means something different for each kind: a distance's name, a station number already
// counted from 1, an event name or a bib. It has to be filled the way session_problems.cpp does
// it, since it goes into the sentence unchanged.
std::string ProblemText(const Problem& problem, Language language) {
  const std::string& s = problem.subject;
  switch (problem.kind) {
    case ProblemKind::kBadDistance:
      return Format(Pick(language, "{1} が 0 より大きい長さ（m）ではありません", "{1} is not a length above 0 m"),
                    {s});
    case ProblemKind::kBadEyeHeight:
      return Format(Pick(language, "観測点{1}の目の高さが 0 以上の長さ（m）ではありません",
                         "station {1}'s eye height is not a length of 0 m or more"),
                    {s});
    case ProblemKind::kEyeHeightNeedsBaseline:
      return Format(Pick(language, "観測点{1}の目の高さは基線法でだけ使えます",
                         "station {1}'s eye height goes with the baseline method only"),
                    {s});
    case ProblemKind::kEmptyEventName:
      return std::string(Pick(language, "名前のない種目があります", "an event has no name"));
    case ProblemKind::kDuplicateEventName:
      return Format(Pick(language, "種目「{1}」が 2 度あります", "the event \"{1}\" is there twice"), {s});
    case ProblemKind::kBadTarget:
      return Format(Pick(language, "種目「{1}」の目標高度が正しくありません（0 より大きく、小数は 1 桁まで）",
                         "the event \"{1}\" has no target height above 0 m with at most one decimal"),
                    {s});
    case ProblemKind::kTargetNeedsTargetEvent:
      return Format(Pick(language, "種目「{1}」は最高高度の種目なので目標高度を持てません",
                         "the event \"{1}\" is a highest-flight event and takes no target"),
                    {s});
    case ProblemKind::kEmptyBib:
      // There is no bib to quote, so the roster position stands in, counted from 1: index 1 gives
      // "competitor 2 of the roster has no bib".
      return Format(
          Pick(language, "名簿の {1} 人目にゼッケンがありません", "competitor {1} of the roster has no bib"),
          {std::to_string(problem.index + 1)});
    case ProblemKind::kDuplicateBib:
      return Format(
          Pick(language, "ゼッケン「{1}」が名簿に 2 度あります", "the bib \"{1}\" is on the roster twice"), {s});
    case ProblemKind::kBadAttempt:
      // Names the flight by its position, not by the bib in `subject`, because a competitor may
      // have several flights and the bib would not tell them apart.
      return Format(Pick(language, "{1} 番目の飛行の回が 1 より小さいです", "flight {1} has an attempt below 1"),
                    {std::to_string(problem.index + 1)});
  }
  return {};
}

// Builds the sentence first and puts the place in front at the end, so each case supplies only
// what went wrong. `detail` is read for a newer version, an unknown member and a bad value; for
// the other kinds its content is not shown.
std::string FileErrorText(const FileError& error, Language language) {
  std::string what;
  switch (error.kind) {
    case FileErrorKind::kJson:
      // Only the kind of the JSON error is used here. The place shown comes from error.at, as for
      // the other kinds, so `at` must be set for JSON errors as well.
      what = Format(Pick(language, "JSON として読めません（{1}）", "not JSON ({1})"),
                    {json::ErrorName(error.json.kind)});
      break;
    case FileErrorKind::kNotASession:
      what = Pick(language, "ツバサミのセッションファイルではありません", "not a Tsubasami session file");
      break;
    case FileErrorKind::kNewerVersion:
      what = Format(
          Pick(language, "新しい版（{1}）のセッションファイルです", "a session file of a newer version ({1})"),
          {error.detail});
      break;
    case FileErrorKind::kBadVersion:
      what = Pick(language, "版の番号が正しくありません", "no valid version");
      break;
    case FileErrorKind::kWrongType:
      what = Pick(language, "値の種類が違います", "a value of the wrong type");
      break;
    case FileErrorKind::kUnknownMember:
      what = Format(Pick(language, "この形式にない項目「{1}」です", "\"{1}\" is not part of the format"),
                    {error.detail});
      break;
    case FileErrorKind::kBadValue:
      what = Format(Pick(language, "使えない値「{1}」です", "the value \"{1}\" is not allowed"), {error.detail});
      break;
  }
  const std::string place = Format(Pick(language, "{1}行目 {2}文字目", "line {1}, column {2}"),
                                   {std::to_string(error.at.line), std::to_string(error.at.column)});
  return (error.path.empty() ? place : error.path + " (" + place + ")") + ": " + what;
}

// The text gives no row number, so a caller that wants to show the place has to add it. The
// wording also tells the user what became of the data: "left out" for a row that was dropped, "the
// first row's kept" for a conflicting name or team.
std::string TableProblemText(const TableProblem& problem, Language language) {
  const std::string& s = problem.subject;
  switch (problem.kind) {
    case TableProblemKind::kNoColumnNames:
      return std::string(
          Pick(language, "1 行目に bib（ゼッケン）の列がありません", "the first row names no bib column"));
    case TableProblemKind::kMissingColumn:
      return Format(Pick(language, "{1} の列がありません", "no column for {1}"), {s});
    case TableProblemKind::kDamagedRow:
      return std::string(Pick(language, "行が壊れているので飛ばしました", "a broken row, left out"));
    case TableProblemKind::kNoBib:
      return std::string(Pick(language, "ゼッケンがないので飛ばしました", "no bib, left out"));
    case TableProblemKind::kBadAttempt:
      return Format(Pick(language, "回「{1}」が 1 以上の整数ではないので飛ばしました",
                         "attempt \"{1}\" is not a whole number of 1 or more, left out"),
                    {s});
    case TableProblemKind::kBadReflight:
      return Format(Pick(language, "再飛行「{1}」が yes か no ではないので飛ばしました",
                         "re-flight \"{1}\" is neither yes nor no, left out"),
                    {s});
    case TableProblemKind::kOtherName:
      return Format(Pick(language, "ゼッケン「{1}」の名前かチームが前の行と違います（前の行のままにしました）",
                         "bib \"{1}\" has another name or team than on its first row (the first row's kept)"),
                    {s});
    case TableProblemKind::kOtherDistance:
      return Format(Pick(language, "{1} が他の行や設定と違います", "{1} differs from other rows or the setup"),
                    {s});
  }
  return {};
}

}  // namespace tsubasami::session
