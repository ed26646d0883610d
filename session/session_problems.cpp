/*
 * Checks a session's setup, event list, roster and flight attempts and gathers the findings in one
 * list. FindSetupProblems runs the distance and eye height checks inside one ArithmeticScope;
 * FindProblems starts from that list and appends events, roster and attempts, in that order. No
 * check stops at its first finding, so one event can be listed for its name and again for its
 * target.
 */
#include "session/session_problems.h"

#include <set>
#include <string_view>

#include "session/arithmetic_scope.h"
#include "session/number_text.h"
#include "session/reading_conversion.h"

namespace tsubasami::session {
namespace {

// Text that does not convert counts as not above the floor, so callers need no test of their own
// for it. With floor 0, "0" fails as a distance (or_equal false) and passes as an eye height
// (or_equal true).
bool IsLengthAbove(const ComputationScope& scope, std::string_view text, double floor, bool or_equal) {
  const ConvertedLength length = ConvertLength(scope, text);
  if (length.problem != TextProblem::kNone) return false;
  return or_equal ? length.metres >= floor : length.metres > floor;
}

// Looks only at the distances the chosen method uses: an unusable baseline is no problem under
// two-line, nor are unusable L1 and L2 under the baseline method.
void CheckDistances(const ComputationScope& scope, const Setup& setup, std::vector<Problem>& problems) {
  const auto distance = [&](std::string_view text, const char* name) {
    if (!IsLengthAbove(scope, text, 0.0, false)) problems.push_back({ProblemKind::kBadDistance, 0, name});
  };
  if (setup.method == Method::kTwoLine) {
    distance(setup.l1, "L1");
    distance(setup.l2, "L2");
  } else {
    distance(setup.baseline, "L");
  }
}

void CheckEyeHeights(const ComputationScope& scope, const Setup& setup, std::vector<Problem>& problems) {
  for (std::size_t i = 0; i < kStationCount; ++i) {
    const std::string& text = setup.eye_height[i];
    // Empty means no eye height was given, which either method allows, so this comes before the
    // look at the method.
    if (text.empty()) continue;
    const std::string station = std::to_string(i + 1);
    if (setup.method == Method::kTwoLine) {
      problems.push_back({ProblemKind::kEyeHeightNeedsBaseline, i, station});
    } else if (!IsLengthAbove(scope, text, 0.0, true)) {
      problems.push_back({ProblemKind::kBadEyeHeight, i, station});
    }
  }
}

void CheckEvents(const Session& session, std::vector<Problem>& problems) {
  // The views point into session.events, so the names must not change while the set lives. An
  // empty name never enters it: two unnamed events are two kEmptyEventName problems, not a
  // duplicate.
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < session.events.size(); ++i) {
    const Event& event = session.events[i];
    if (event.name.empty())
      problems.push_back({ProblemKind::kEmptyEventName, i, ""});
    else if (!names.insert(event.name).second)
      problems.push_back({ProblemKind::kDuplicateEventName, i, event.name});
    if (event.kind == EventKind::kTarget && !TargetDecimetres(event.target))
      problems.push_back({ProblemKind::kBadTarget, i, event.name});
    if (event.kind == EventKind::kHighest && !event.target.empty())
      problems.push_back({ProblemKind::kTargetNeedsTargetEvent, i, event.name});
  }
}

void CheckRoster(const Session& session, std::vector<Problem>& problems) {
  std::set<std::string_view> bibs;
  for (std::size_t i = 0; i < session.roster.size(); ++i) {
    const Competitor& competitor = session.roster[i];
    if (competitor.bib.empty())
      problems.push_back({ProblemKind::kEmptyBib, i, ""});
    else if (!bibs.insert(competitor.bib).second)
      problems.push_back({ProblemKind::kDuplicateBib, i, competitor.bib});
  }
}

}  // namespace

std::vector<Problem> FindSetupProblems(const Setup& setup) {
  const ArithmeticScope arithmetic;
  std::vector<Problem> problems;
  CheckDistances(arithmetic.Scope(), setup, problems);
  CheckEyeHeights(arithmetic.Scope(), setup, problems);
  return problems;
}

std::vector<Problem> FindProblems(const Session& session) {
  std::vector<Problem> problems = FindSetupProblems(session.setup);
  CheckEvents(session, problems);
  CheckRoster(session, problems);
  for (std::size_t i = 0; i < session.flights.size(); ++i) {
    if (session.flights[i].attempt < 1) problems.push_back({ProblemKind::kBadAttempt, i, session.flights[i].bib});
  }
  return problems;
}

}  // namespace tsubasami::session
