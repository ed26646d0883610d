/*
 * Calculates one row, turning a NUL in a text or a thrown overflow into an outcome, as an ordinary
 * reply is.
 */
#include "cli/batch/row_calculation.h"

#include "calc/exceptions.h"
#include "calc/fpu.h"
#include "calc/parse_float_text.h"
#include "present/error_display.h"

namespace tsubasami::cli {
namespace {

bool AnyHoldsNul(const TCalcTexts& texts) {
  for (const std::string_view text : InBoxOrder(texts)) {
    if (HoldsNul(text)) return true;
  }
  return false;
}

}  // namespace

RowResult CalculateRow(const ComputationScope& scope, const TCalcTexts& texts) {
  // Checked first, so a text with a NUL does not reach RunCalculation; the conversion is still
  // filled in.
  if (AnyHoldsNul(texts))
    return {Outcome::kBadInput, std::string(MessageFor(coBadInput)), ConvertTexts(scope, texts)};
  try {
    TCalcReply reply = RunCalculation(scope, texts);
    return {FromCalcOutcome(reply.outcome), std::move(reply.text), reply.conversion};
  } catch (const EOverflow& fault) {
    // Resets the floating-point state after the overflow, before another row is calculated. This
    // result carries no conversion.
    InitFloatingPointUnit();
    return {Outcome::kOverflow, present::ErrorDisplayText(fault.Message())};
  }
}

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

bool ConvertsAsNumber(std::string_view text) { return !HoldsNul(text) && ParseFloatText(text).has_value(); }

}  // namespace tsubasami::cli
