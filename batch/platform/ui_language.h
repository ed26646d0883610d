// The language the operating system shows its own user interface in, for a user who
// has set no locale variable: "ja" on a Japanese Windows; empty where the system has
// no such setting apart from the locale variables (POSIX).
#pragma once

#include <string>

namespace tsubasami::batch {

std::string SystemUiLanguage();

}  // namespace tsubasami::batch
