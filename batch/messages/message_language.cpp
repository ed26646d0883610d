/*
 * Works out the languages to try for messages, in order of preference, from the locale variables,
 * LANGUAGE and the system's own language. An empty list means the English texts.
 */
#include "batch/messages/message_language.h"

#include <cstdlib>

#include "batch/platform/ui_language.h"

namespace tsubasami::batch {
namespace {

std::string_view Variable(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  // An unset variable and an empty one come out alike, so callers pass over both.
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// The locale that decides the messages' language, as setlocale(LC_MESSAGES, "") takes it.
std::string_view MessagesLocale(const EnvironmentLookup& environment) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view value = Variable(environment, name);
    if (!value.empty()) return value;
  }
  return {};
}

// "ja_JP.UTF-8@x", "ja-JP" and "ja" all name the language "ja".
std::string_view LanguagePart(std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@-")); }

bool IsPlainLocale(std::string_view locale) { return locale == "C" || locale == "POSIX"; }

void AppendLanguage(std::string_view locale, std::vector<std::string>& languages) {
  const std::string_view language = LanguagePart(locale);
  // Skips empty items, as between the colons of "ja::en".
  if (!language.empty()) languages.emplace_back(language);
}

// LANGUAGE's colon-separated list; gettext stops at "C", which means English.
std::vector<std::string> PreferenceList(std::string_view list) {
  std::vector<std::string> languages;
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view item = list.substr(0, colon);
    // "ja:C:en" gives only "ja".
    if (IsPlainLocale(item)) break;
    AppendLanguage(item, languages);
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return languages;
}

}  // namespace

std::vector<std::string> MessageLanguages(const EnvironmentLookup& environment, std::string_view system_language) {
  std::string_view locale = MessagesLocale(environment);
  if (locale.empty()) locale = system_language.empty() ? std::string_view("C") : system_language;
  // Comes before LANGUAGE is read, so LC_ALL=C gives English even with LANGUAGE=ja.
  if (IsPlainLocale(locale)) return {};
  const std::string_view preference = Variable(environment, "LANGUAGE");
  if (!preference.empty()) return PreferenceList(preference);
  // Comes after LANGUAGE, so "C.UTF-8" with LANGUAGE=ja still gives "ja"; without this test, "C"
  // would be listed as a language.
  if (IsPlainLocale(LanguagePart(locale))) return {};  // "C.UTF-8"
  std::vector<std::string> languages;
  AppendLanguage(locale, languages);
  return languages;
}

std::vector<std::string> UserMessageLanguages() {
  // The result holds its own strings, so it does not depend on the environment's memory
  // afterwards.
  return MessageLanguages([](const char* name) { return std::getenv(name); }, SystemUiLanguage());
}

}  // namespace tsubasami::batch
