#include "cli/messages/window_messages.h"

#include "cli/messages/messages.h"

namespace tsubasami::cli {

// po/ja.po gives these back as the window shows them (the tests compare the bytes).
std::string_view WindowMessage(Outcome outcome) {
  switch (outcome) {
    case Outcome::kBadInput:
      return Tr("There is a problem with the input.\nPlease enter half-width alphanumeric characters only.");
    case Outcome::kZeroElevation: return Tr("The calculation is impossible when φ1 or φ2 is 0.");
    case Outcome::kNoSolution: return Tr("The calculation was not possible.");
    case Outcome::kOverflow: return Tr("Floating point overflow.");
    case Outcome::kOk: break;
  }
  return {};
}

}  // namespace tsubasami::cli
