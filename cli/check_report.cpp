#include "cli/check_report.h"

#include "cli/messages/message_language.h"
#include "present/check_texts.h"

namespace tsubasami::cli {

std::string CheckReport(const TMeasurementCheck& check, present::Language language) {
  std::string report;
  for (const present::FigureRow& row : present::CheckFigures(check, language))
    report += row.name + ": " + row.value + "\n";
  return report + present::VerdictWords(check, language) + "\n";
}

present::Language ReportLanguage() {
  for (const std::string& language : UserMessageLanguages()) {
    if (language == "ja") return present::Language::kJapanese;
    if (language == "en") return present::Language::kEnglish;
  }
  return present::Language::kEnglish;
}

}  // namespace tsubasami::cli
