// Which languages the user asks the tool's texts in, by gettext's rules: the locale
// named by LC_ALL, LC_MESSAGES or LANG (the first that is set), overridden by the list
// in LANGUAGE unless that locale is "C"; with none of them set, the system's own
// language for its user interface (Windows), else English.
//   LANG=ja_JP.UTF-8                       -> {"ja"}
//   LC_ALL=C, LANGUAGE=ja                  -> {}          (English)
//   LANG=de_DE.UTF-8, LANGUAGE=fr:ja       -> {"fr", "ja"}
//   nothing set, Windows in Japanese       -> {"ja"}
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tsubasami::batch {

// An environment variable's value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The languages ("ja", "de") in the order of the user's preference; empty for English.
// `system_language` is the system's user-interface language ("ja-JP"), or empty.
std::vector<std::string> MessageLanguages(const EnvironmentLookup& environment, std::string_view system_language);

// The same from the process's own environment and system.
std::vector<std::string> UserMessageLanguages();

}  // namespace tsubasami::batch
