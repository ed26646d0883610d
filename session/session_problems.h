// What keeps a session's setup, events or roster from giving heights and standings:
// listed, never fixed silently. A face shows them next to the field concerned; the tool
// refuses a session with any. Problems of one flight (a reading that is no number, a
// bib not on the roster) are that flight's status instead (session/flight_result.h).
//   setup two-line, L1 "abc"               -> {kBadDistance, subject "L1"}
//   setup two-line, eye height "1.5"       -> {kEyeHeightNeedsBaseline, subject "1"}
//   events "高度", "高度"                  -> {kDuplicateEventName, index 1, subject "高度"}
//   target event with target "99.55"       -> {kBadTarget, index of the event}
//   roster bibs "1", ""                    -> {kEmptyBib, index 1}
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "session/session.h"

namespace tsubasami::session {

enum class ProblemKind {
  kBadDistance,             // L1, L2 or the baseline is not a length above 0 (subject: its name)
  kBadEyeHeight,            // an eye height is not a length of 0 or more (subject: the station, "1" or "2")
  kEyeHeightNeedsBaseline,  // an eye height with the two-line method, which takes none
  kEmptyEventName,          // (index: the event)
  kDuplicateEventName,      // (index: the second event of the name)
  kBadTarget,               // a target event without a target of at most one decimal above 0
  kTargetNeedsTargetEvent,  // a target on a "highest" event
  kEmptyBib,                // (index: the competitor)
  kDuplicateBib,            // (index: the second competitor with the bib)
  kBadAttempt,              // a flight's attempt below 1 (index: the flight)
};

struct Problem {
  ProblemKind kind = {};
  std::size_t index = 0;     // the event, competitor or flight concerned
  std::string subject = {};  // the field's name, the station, or the name or bib concerned
  friend bool operator==(const Problem&, const Problem&) = default;
};

std::vector<Problem> FindProblems(const Session& session);

// The setup's problems alone (the distances and eye heights).
std::vector<Problem> FindSetupProblems(const Setup& setup);

}  // namespace tsubasami::session
