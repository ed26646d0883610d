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

// Out of line, so that the try below guards one call per row: on the page every call a
// try guards goes out through JavaScript and back, and inlined, each step of the
// calculation would be such a call.
[[gnu::noinline]] TCalcReply CalculateGuarded(const ComputationScope& scope, const TCalcTexts& texts) {
  return RunCalculation(scope, texts);
}

}  // namespace

RowResult CalculateRow(const ComputationScope& scope, const TCalcTexts& texts) {
  if (AnyHoldsNul(texts)) {
    TCalcReply reply{coBadInput, std::string(MessageFor(coBadInput)), std::string(kErrorCaption),
                     ConvertTexts(scope, texts)};
    return {Outcome::kBadInput, std::move(reply)};
  }
  try {
    TCalcReply reply = CalculateGuarded(scope, texts);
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
