/*
 * Returns the file named by the first --session option, or by a bare name when that is the sole
 * argument.
 */
#include "ui/session/session_argument.h"

#include <QFile>
#include <string_view>

namespace tsubasami {

std::optional<QString> SessionFileArgument(int argc, const char* const* argv) {
  constexpr std::string_view kOption = "--session";
  for (int i = 1; i < argc && argv[i]; ++i) {
    const std::string_view argument = argv[i];
    if (argument == kOption) {
      if (i + 1 < argc && argv[i + 1]) return QFile::decodeName(argv[i + 1]);
      return std::nullopt;
    }
    // The character after the option must be '=', so "--sessions" is passed over; "--session="
    // gives an empty name, not none.
    if (argument.starts_with(kOption) && argument.size() > kOption.size() && argument[kOption.size()] == '=')
      return QFile::decodeName(argv[i] + kOption.size() + 1);
    if (!argument.starts_with("-") && argc == 2) return QFile::decodeName(argv[i]);
  }
  return std::nullopt;
}

}  // namespace tsubasami
