#include "cli/check_report.h"

#include "cli/messages/message_language.h"
#include "present/check_texts.h"

namespace tsubasami::cli {

std::string CheckReport(const TMeasurementCheck& check, present::Language language) {
  return present::CheckAsText(check, language);
}

present::Language ReportLanguage() {
  for (const std::string& language : UserMessageLanguages()) {
    if (language == "ja") return present::Language::kJapanese;
    if (language == "en") return present::Language::kEnglish;
  }
  return present::Language::kEnglish;
}

}  // namespace tsubasami::cli
