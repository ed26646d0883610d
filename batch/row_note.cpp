/*
 * Turns a failed row into the text of its note. CalculationNote chooses by outcome; for bad input
 * it converts the row's texts again, repeatedly, to collect every failing box and not just the
 * first. BoxProblem words each failure and may add a hint on how to write the number. Field count
 * and layout problems have their own functions, as they need no calculation result.
 */
#include "batch/row_note.h"

#include <vector>

#include "batch/column_names.h"
#include "batch/encoding/utf8.h"
#include "batch/messages/messages.h"
#include "batch/messages/shown_text.h"
#include "calc/convert_texts.h"
#include "calc/decimal_separator.h"

namespace tsubasami::batch {
namespace {

// The ASCII a full-width character (or the minus sign U+2212) stands for in a number.
char32_t HalfWidth(char32_t c) {
  // The full-width forms lie at a fixed distance from ASCII: U+FF14 "４" minus 0xFEE0 is 0x34, "4".
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFEE0;
  if (c == 0x2212) return U'-';
  if (c == 0x3000) return U' ';
  return c;
}

// " (write it in half-width characters: "45")" when that would make it a number.
std::string HalfWidthHint(const std::string& utf8) {
  std::u32string text = DecodeUtf8(utf8);
  bool changed = false;
  for (char32_t& c : text) {
    const char32_t half = HalfWidth(c);
    changed = changed || half != c;
    c = half;
  }
  const std::string half = EncodeUtf8(text);
  // The hint is given only if something was replaced and the result really converts: "４５" gives
  // "45", but "４５度" gives no hint.
  if (!changed || !ConvertsAsNumber(half)) return {};
  return Format(Tr(" (write it in half-width characters: \"{1}\")"), {ShownText(half)});
}

// Looks for the separator not in use: with "." in force, "1,5" gets the hint and "1x5" does not.
std::string SeparatorHint(std::string_view field) {
  const char separator = DecimalSeparator();
  const char other = separator == ',' ? '.' : ',';
  if (field.find(other) == std::string_view::npos) return {};
  return Format(Tr(" (the decimal separator is \"{1}\")"), {std::string_view(&separator, 1)});
}

// Why the conversion stopped at this box.
std::string BoxProblem(std::size_t box, TextProblem problem, std::string_view field, const FileText& text) {
  const std::string_view name = InputName(box);
  if (problem == TextProblem::kEmpty) return Format(Tr("{1} is empty"), {name});
  // The field is still in the file's own encoding; the message needs UTF-8.
  const std::string utf8 = text.ToUtf8(field);
  const std::string quoted = ShownText(utf8);
  if (problem == TextProblem::kOutOfRange) return Format(Tr("{1}: \"{2}\" is out of range"), {name, quoted});
  // At most one hint: the separator is considered only when half-width characters would not help.
  std::string hint = HalfWidthHint(utf8);
  if (hint.empty()) hint = SeparatorHint(field);
  return Format(Tr("{1}: \"{2}\" is not a number"), {name, quoted}) + hint;
}

// Every box that holds a NUL byte or does not convert, in box order: each failing box is
// set aside in turn so that the conversion goes on to the next.
std::string BadInputNote(const TCalcTexts& texts, const FileText& text) {
  const auto fields = InBoxOrder(texts);
  std::array<std::string, kBoxCount> problems;
  std::array<std::string_view, kBoxCount> probe = fields;
  for (std::size_t box = 0; box < kBoxCount; ++box) {
    if (!HoldsNul(fields[box])) continue;
    problems[box] = Format(Tr("{1} holds a NUL byte"), {InputName(box)});
    // "1" stands in for the box, so the conversion passes it and the loop below does not replace
    // its NUL message.
    probe[box] = "1";
  }
  // Each pass finds one failing box and replaces it with "1", so there is at most one pass per box
  // plus the last. For L1 "x" and φ2 "", the first pass reports L1, the second φ2, and the third
  // converts.
  for (;;) {
    const TextConversion conversion = ConvertTexts({probe[0], probe[1], probe[2], probe[3], probe[4], probe[5]});
    if (conversion.Converted()) break;
    problems[conversion.box] = BoxProblem(conversion.box, conversion.problem, fields[conversion.box], text);
    probe[conversion.box] = "1";
  }
  std::string note;
  // Problems are stored by box, so NUL messages and conversion failures come out together in box
  // order.
  for (const std::string& problem : problems) {
    if (!problem.empty()) note += (note.empty() ? "" : "; ") + problem;
  }
  return note.empty() ? std::string(Tr("a value does not convert")) : note;
}

std::string ZeroElevationNote(const TAltitudeInput& values) {
  // The comparison also holds for -0.0.
  const bool first = values.P1 == 0.0;
  const bool second = values.P2 == 0.0;
  if (first && second) return Tr("φ1 and φ2 are 0");
  return Format(Tr("{1} is 0"), {second ? "φ2" : "φ1"});
}

}  // namespace

std::string CalculationNote(const TCalcTexts& texts, const RowResult& result, const FileText& text) {
  switch (result.outcome) {
    case Outcome::kBadInput: return BadInputNote(texts, text);
    case Outcome::kZeroElevation: return ZeroElevationNote(result.reply.conversion.values);
    case Outcome::kNoSolution: return Tr("no height fits these values");
    case Outcome::kOverflow: return Tr("the computation left the range of doubles");
    case Outcome::kOk: break;
  }
  return {};
}

std::string FieldCountNote(std::size_t fields, std::size_t expected) {
  // The plural follows the fields found, not those expected: 1 gives "1 field, 6 expected".
  return Format(TrPlural("{1} field, {2} expected", "{1} fields, {2} expected", fields),
                {std::to_string(fields), std::to_string(expected)});
}

std::string LayoutNote(const RecordProblems& problems) {
  std::string note;
  // Puts "; " only between problems, so a single one stands without a separator.
  const auto add = [&note](const char* text) { note += (note.empty() ? "" : "; ") + std::string(text); };
  if (problems.unclosed_quote) add(Tr("quoted field not closed at the end of the input"));
  if (problems.too_long) add(Tr("row too long; its fields are left out"));
  return note;
}

}  // namespace tsubasami::batch
