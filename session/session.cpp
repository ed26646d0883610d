/*
 * Gives the session's enums their fixed names and finds competitors and events by linear search,
 * where the first match wins. The pointers returned lead into the session's own vectors, so they
 * last only until that vector is changed or the session goes away.
 */
#include "session/session.h"

#include <algorithm>
#include <string_view>

namespace tsubasami::session {

// Each name function tests one enumerator and gives the other name to everything else.
const char* MethodName(Method method) { return method == Method::kBaseline ? "baseline" : "two-line"; }

const char* RuleName(LostRule rule) { return rule == LostRule::kReflight ? "re-flight" : "no-score"; }

const char* EventKindName(EventKind kind) { return kind == EventKind::kTarget ? "target" : "highest"; }

const Competitor* FindCompetitor(const Session& session, std::string_view bib) {
  const auto found = std::find_if(session.roster.begin(), session.roster.end(),
                                  [bib](const Competitor& c) { return c.bib == bib; });
  return found == session.roster.end() ? nullptr : &*found;
}

const Event* FindEvent(const Session& session, std::string_view name) {
  const auto found = std::find_if(session.events.begin(), session.events.end(),
                                  [name](const Event& e) { return e.name == name; });
  return found == session.events.end() ? nullptr : &*found;
}

}  // namespace tsubasami::session
