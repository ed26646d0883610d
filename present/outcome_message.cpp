/*
 * Picks the wording for an outcome by language, taking the Japanese from the calculation's own
 * messages and holding the English here. Neither switch has a default: kOk, like a value outside
 * the enum, ends in the empty string.
 */
#include "present/outcome_message.h"

#include "calc/exceptions.h"
#include "calc/run_calculation.h"
#include "present/error_display.h"

namespace tsubasami::present {
namespace {

// The window's messages: the calculate command's, and the error display's for the fault.
std::string JapaneseMessage(Outcome outcome) {
  switch (outcome) {
    case Outcome::kBadInput: return std::string(MessageFor(coBadInput));
    case Outcome::kZeroElevation: return std::string(MessageFor(coZeroElevation));
    case Outcome::kNoSolution: return std::string(MessageFor(coNoSolution));
    // The fault's message passes through the error display's rule, which may add a period, so this
    // text matches what that display shows. The English text carries its period already.
    case Outcome::kOverflow: return ErrorDisplayText(EOverflow().Message());
    case Outcome::kOk: break;
  }
  return {};
}

std::string EnglishMessage(Outcome outcome) {
  switch (outcome) {
    case Outcome::kBadInput:
      return "There is a problem with the input.\nPlease enter half-width alphanumeric characters only.";
    case Outcome::kZeroElevation: return "The calculation is impossible when φ1 or φ2 is 0.";
    case Outcome::kNoSolution: return "The calculation was not possible.";
    case Outcome::kOverflow: return "Floating point overflow.";
    case Outcome::kOk: break;
  }
  return {};
}

}  // namespace

std::string OutcomeMessage(Outcome outcome, Language language) {
  // Every language other than Japanese gets the English text.
  return language == Language::kJapanese ? JapaneseMessage(outcome) : EnglishMessage(outcome);
}

}  // namespace tsubasami::present
