// The one thing the program takes from its command line: a launch day's file to open.
// Anything else there is ignored, as it always was (Qt is given the program's name alone).
//   tsubasami --session day.json    -> "day.json"
//   tsubasami --session=day.json    -> "day.json"
//   tsubasami day.tsubasami-session.json (a file manager's "open with") -> that file
//   tsubasami, tsubasami -x, tsubasami --session -> none
#pragma once

#include <QString>
#include <optional>

namespace tsubasami {

std::optional<QString> SessionFileArgument(int argc, const char* const* argv);

}  // namespace tsubasami
