#include <windows.h>

#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "batch/platform/legacy_code_page.h"

namespace tsubasami::batch {

// The locale variables first, as for the messages; without them, Windows' ANSI code page.
TextEncoding UserLegacyCodePage() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("ja") ? TextEncoding::kCp932 : TextEncoding::kCp1252;
  }
  return GetACP() == 932 ? TextEncoding::kCp932 : TextEncoding::kCp1252;
}

}  // namespace tsubasami::batch
