/*
 * Makes a UTF-8 locale available to child processes: the constructor asks the C library for it and
 * otherwise compiles it into a temporary folder, whose path then decides both the LOCPATH entry
 * and the removal at the end.
 */
#include "test_locale.h"

#include <locale.h>
#include <unistd.h>

#include <filesystem>

#include "process_runner.h"

namespace tsubasami::cli::test_support {
namespace {

bool SystemHas(const std::string& name) {
  const locale_t locale = ::newlocale(LC_ALL_MASK, name.c_str(), nullptr);
  if (locale == nullptr) return false;
  ::freelocale(locale);
  return true;
}

}  // namespace

TestLocale::TestLocale(const std::string& source) : name_(source + ".UTF-8") {
  if (SystemHas(name_)) {
    ready_ = true;
    return;
  }
  folder_ =
      (std::filesystem::temp_directory_path() / ("tsubasami-locale-" + source + "-" + std::to_string(::getpid())))
          .string();
  // Leftovers under the same source and process id must not mix with the new output.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  const ProcessResult compiled =
      RunProcess("/usr/bin/localedef", {.arguments = {"-i", source, "-f", "UTF-8", folder_ + "/" + name_}});
  // A failed compile leaves folder_ set, so the destructor still removes it.
  ready_ = compiled.exit_code == 0;
}

TestLocale::~TestLocale() {
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::vector<std::string> TestLocale::Environment() const {
  std::vector<std::string> environment = {"LC_ALL=" + name_};
  if (!folder_.empty()) environment.push_back("LOCPATH=" + folder_);
  return environment;
}

}  // namespace tsubasami::cli::test_support
