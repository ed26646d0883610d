#include "cli/window_messages.h"

#include "cli/messages.h"

namespace tsubasami::cli {

// po/ja.po gives these back as the window shows them (the tests compare the bytes).
std::string_view WindowMessage(RowOutcome outcome) {
  switch (outcome) {
    case RowOutcome::kBadInput:
      return Tr("There is a problem with the input.\nPlease enter half-width alphanumeric characters only.");
    case RowOutcome::kZeroElevation: return Tr("The calculation is impossible when φ1 or φ2 is 0.");
    case RowOutcome::kNoSolution: return Tr("The calculation was not possible.");
    case RowOutcome::kOverflow: return Tr("Floating point overflow.");
    case RowOutcome::kOk: break;
  }
  return {};
}

}  // namespace tsubasami::cli
