// The texts tsubasami-calc prints about itself.
#pragma once

#include <string_view>

namespace tsubasami::cli {

inline constexpr std::string_view kProgramName = "tsubasami-calc";

// The short synopsis shown after a usage error.
std::string_view UsageText();
// The full --help text.
std::string_view HelpText();
// The --version line.
std::string_view VersionText();

}  // namespace tsubasami::cli
