#include "batch/row_note.h"

#include "batch/column_names.h"
#include "batch/encoding/utf8.h"
#include "batch/messages/messages.h"
#include "calc/convert_texts.h"
#include "calc/decimal_separator.h"

namespace tsubasami::batch {
namespace {

constexpr std::size_t kQuotedCodePoints = 32;

// A long text is cut, at a character, with "…" after it.
std::string Shortened(const std::string& utf8) {
  const std::u32string text = DecodeUtf8(utf8);
  if (text.size() <= kQuotedCodePoints) return utf8;
  return EncodeUtf8(text.substr(0, kQuotedCodePoints)) + "…";
}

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
  const std::string quoted = Shortened(text.ToUtf8(field));
  if (problem == TextProblem::kOutOfRange) return Format(Tr("{1}: \"{2}\" is out of range"), {name, quoted});
  return Format(Tr("{1}: \"{2}\" is not a number"), {name, quoted}) + SeparatorHint(field);
}

// The first box, in box order, that holds a NUL byte or where the conversion stopped.
std::string BadInputNote(const TCalcTexts& texts, const TextConversion& conversion, const FileText& text) {
  const auto fields = InBoxOrder(texts);
  for (std::size_t box = 0; box < kBoxCount; ++box) {
    if (HoldsNul(fields[box])) return Format(Tr("{1} holds a NUL byte"), {InputName(box)});
    if (box == conversion.box) return BoxProblem(box, conversion.problem, fields[box], text);
  }
  return Tr("a value does not convert");
}

std::string ZeroElevationNote(const TAltitudeInput& values) {
  const bool first = values.P1 == 0.0;
  const bool second = values.P2 == 0.0;
  if (first && second) return Tr("φ1 and φ2 are 0");
  return Format(Tr("{1} is 0"), {second ? "φ2" : "φ1"});
}

}  // namespace

std::string CalculationNote(const TCalcTexts& texts, const RowResult& result, const FileText& text) {
  switch (result.outcome) {
    case Outcome::kBadInput: return BadInputNote(texts, result.reply.conversion, text);
    case Outcome::kZeroElevation: return ZeroElevationNote(result.reply.conversion.values);
    case Outcome::kNoSolution: return Tr("no height fits these values");
    case Outcome::kOverflow: return Tr("the computation left the range of doubles");
    case Outcome::kOk: break;
  }
  return {};
}

std::string FieldCountNote(std::size_t fields, std::size_t expected) {
  return Format(TrPlural("{1} field, {2} expected", "{1} fields, {2} expected", fields),
                {std::to_string(fields), std::to_string(expected)});
}

std::string LayoutNote(const RecordProblems& problems) {
  std::string note;
  const auto add = [&note](const char* text) { note += (note.empty() ? "" : "; ") + std::string(text); };
  if (problems.text_after_quote) add(Tr("text after a closing quote"));
  if (problems.unclosed_quote) add(Tr("quoted field not closed at the end of the input"));
  if (problems.too_long) add(Tr("row too long; its fields are left out"));
  return note;
}

}  // namespace tsubasami::batch
