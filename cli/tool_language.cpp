/*
 * Walks the user's message languages in the order given and takes the first that is "ja" or "en",
 * else English.
 */
#include "cli/tool_language.h"

#include <string>

#include "batch/messages/message_language.h"

namespace tsubasami::cli {

present::Language ToolLanguage() {
  for (const std::string& language : batch::UserMessageLanguages()) {
    if (language == "ja") return present::Language::kJapanese;
    if (language == "en") return present::Language::kEnglish;
  }
  return present::Language::kEnglish;
}

}  // namespace tsubasami::cli
