/*
 * Gets the report by passing check and language straight to present::CheckAsText.
 */
#include "cli/check_report.h"

#include "present/check_texts.h"

namespace tsubasami::cli {

std::string CheckReport(const TMeasurementCheck& check, present::Language language) {
  return present::CheckAsText(check, language);
}

}  // namespace tsubasami::cli
