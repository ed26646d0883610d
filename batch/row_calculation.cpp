#include "batch/row_calculation.h"

#include "calc/exceptions.h"
#include "calc/fpu.h"
#include "calc/parse_float_text.h"
#include "present/error_display.h"

namespace tsubasami::batch {
namespace {

bool AnyHoldsNul(const TCalcTexts& texts) {
  for (const std::string_view text : InBoxOrder(texts)) {
    if (HoldsNul(text)) return true;
  }
  return false;
}

}  // namespace

RowResult CalculateRow(const ComputationScope& scope, const TCalcTexts& texts) {
  if (AnyHoldsNul(texts)) {
    TCalcReply reply{coBadInput, std::string(MessageFor(coBadInput)), std::string(kErrorCaption),
                     ConvertTexts(scope, texts)};
    return {Outcome::kBadInput, std::move(reply)};
  }
  try {
    TCalcReply reply = RunCalculation(scope, texts);
    const Outcome outcome = FromCalcOutcome(reply.outcome);
    return {outcome, std::move(reply)};
  } catch (const EOverflow& fault) {
    InitFloatingPointUnit();
    TCalcReply reply;
    reply.text = present::ErrorDisplayText(fault.Message());
    return {Outcome::kOverflow, std::move(reply)};
  }
}

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

bool ConvertsAsNumber(std::string_view text) { return !HoldsNul(text) && ParseFloatText(text).has_value(); }

}  // namespace tsubasami::batch
