/*
 * Words the reason why a row has no answer. CalculationNote takes an outcome decided elsewhere
 * and, for bad input and zero elevation, parses the texts again to find which one is to blame; the
 * other failures get a fixed sentence and kOk an empty one. FieldCountNote and LayoutNote describe
 * rows whose fields are wrong in number or in quoting and length.
 */
#include "cli/row_note.h"

#include <array>
#include <optional>

#include "calc/altitude.h"
#include "calc/decimal_separator.h"
#include "calc/exceptions.h"
#include "calc/extended.h"
#include "calc/fpu.h"
#include "calc/parse_float_text.h"
#include "calc/round_to_double.h"
#include "cli/column_names.h"
#include "cli/messages.h"
#include "cli/utf8.h"

namespace tsubasami::cli {
namespace {

// Counted in code points, not bytes, so the cut cannot fall inside a UTF-8 sequence.
constexpr std::size_t kQuotedCodePoints = 32;

// This order fixes the input indices used below: 0 and 1 are converted as lengths, 2 to 5 as
// angles.
std::array<std::string_view, kInputCount> InOrder(const TCalcTexts& t) {
  return {t.L1, t.L2, t.T1, t.T2, t.P1, t.P2};
}

bool IsLength(std::size_t input) { return input < 2; }

// A long text is cut, at a character, with "…" after it.
std::string Shortened(const std::string& utf8) {
  const std::u32string text = DecodeUtf8(utf8);
  if (text.size() <= kQuotedCodePoints) return utf8;
  return EncodeUtf8(text.substr(0, kQuotedCodePoints)) + "…";
}

// The value in double as the calculation takes it, or nothing beyond the double range.
std::optional<double> Converted(std::size_t input, Extended value) {
  try {
    return IsLength(input) ? RoundToDouble(value) : DegreesToRadians(value);
  } catch (const EOverflow&) {
    // Sets the floating-point unit up again after the exception, as main does at the start, before
    // the loop goes on to further conversions.
    InitFloatingPointUnit();
    return std::nullopt;
  }
}

std::string SeparatorHint(std::string_view field) {
  const char separator = DecimalSeparator();
  const char other = separator == ',' ? '.' : ',';
  // The hint depends only on the other separator being present: under ".", "1,5" gets it and "abc"
  // does not.
  if (field.find(other) == std::string_view::npos) return {};
  return Format(Tr(" (the decimal separator is \"{1}\")"), {std::string_view(&separator, 1)});
}

// Why one text fails the conversion, or nothing when it converts within range.
std::optional<std::string> ConversionProblem(std::size_t input, std::string_view field, const FileText& text) {
  const std::string_view name = InputName(input);
  if (field.find('\0') != std::string_view::npos) return Format(Tr("{1} holds a NUL byte"), {name});
  // Holds for a zero-length field as well as for one of spaces alone. Both are caught before
  // parsing, which would otherwise report them as not a number.
  if (field.find_first_not_of(' ') == std::string_view::npos) return Format(Tr("{1} is empty"), {name});
  const std::optional<Extended> value = ParseFloatText(field);
  const std::string quoted = Shortened(text.ToUtf8(field));
  if (!value) return Format(Tr("{1}: \"{2}\" is not a number"), {name, quoted}) + SeparatorHint(field);
  if (!Converted(input, *value)) return Format(Tr("{1}: \"{2}\" is out of range"), {name, quoted});
  return std::nullopt;
}

std::string BadInputNote(const TCalcTexts& texts, const FileText& text) {
  const auto fields = InOrder(texts);
  for (std::size_t input = 0; input < kInputCount; ++input) {
    // The first failing input in InOrder's order is the one reported; later ones go unmentioned.
    if (auto problem = ConversionProblem(input, fields[input], text)) return *problem;
  }
  // Reached when each of the texts converts here although the outcome was bad input.
  return Tr("a value does not convert");
}

bool IsZeroElevation(std::string_view field) {
  const std::optional<Extended> value = ParseFloatText(field);
  if (!value) return false;
  // Index 4 serves for both elevations, since any index from 2 up is converted as an angle. The
  // comparison is made on the converted double, and -0.0 counts as zero too.
  const std::optional<double> radians = Converted(4, *value);
  return radians && *radians == 0.0;
}

std::string ZeroElevationNote(const TCalcTexts& texts) {
  const bool first = IsZeroElevation(texts.P1);
  const bool second = IsZeroElevation(texts.P2);
  if (first && second) return Tr("φ1 and φ2 are 0");
  return Format(Tr("{1} is 0"), {second ? "φ2" : "φ1"});
}

}  // namespace

std::string CalculationNote(const TCalcTexts& texts, RowOutcome outcome, const FileText& text) {
  switch (outcome) {
    case RowOutcome::kBadInput: return BadInputNote(texts, text);
    case RowOutcome::kZeroElevation: return ZeroElevationNote(texts);
    case RowOutcome::kNoSolution: return Tr("no height fits these values");
    case RowOutcome::kOverflow: return Tr("the computation left the range of doubles");
    case RowOutcome::kOk: break;
  }
  return {};
}

std::string FieldCountNote(std::size_t fields, std::size_t expected) {
  return Format(TrPlural("{1} field, {2} expected", "{1} fields, {2} expected", fields),
                {std::to_string(fields), std::to_string(expected)});
}

std::string LayoutNote(const RecordProblems& problems) {
  std::string note;
  // The separator goes before every note but the first, so two problems read "a; b" and none
  // leaves the text empty.
  const auto add = [&note](const char* text) { note += (note.empty() ? "" : "; ") + std::string(text); };
  if (problems.text_after_quote) add(Tr("text after a closing quote"));
  if (problems.unclosed_quote) add(Tr("quoted field not closed at the end of the input"));
  if (problems.too_long) add(Tr("row too long; its fields are left out"));
  return note;
}

}  // namespace tsubasami::cli
