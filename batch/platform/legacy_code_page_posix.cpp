/*
 * Decides by the first locale variable with a value, looking only at whether it begins with "ja";
 * an empty variable counts as not set.
 */
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "batch/platform/legacy_code_page.h"

namespace tsubasami::batch {

TextEncoding UserLegacyCodePage() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("ja") ? TextEncoding::kCp932 : TextEncoding::kCp1252;
  }
  return TextEncoding::kCp1252;
}

}  // namespace tsubasami::batch
