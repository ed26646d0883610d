// The tool's texts from the catalogues compiled into the program (batch/messages/built_in_catalogue.h),
// where GNU gettext is not there: Windows, WebAssembly.
#include <string_view>
#include <unordered_map>

#include "batch/messages/built_in_catalogue.h"
#include "batch/messages/message_language.h"
#include "batch/messages/messages.h"

namespace tsubasami::batch {
namespace {

// Each key is a view of its entry's English text and each value a pointer to that entry, so the
// map owns no text.
struct ChosenCatalogue {
  std::unordered_map<std::string_view, const CatalogueEntry*> by_english;
  std::uint64_t (*plural_form)(std::uint64_t n) = nullptr;
};

ChosenCatalogue& Chosen() {
  static ChosenCatalogue chosen;
  return chosen;
}

const CatalogueEntry* Find(const char* english) {
  const auto& entries = Chosen().by_english;
  const auto found = entries.find(english);
  return found == entries.end() ? nullptr : found->second;
}

}  // namespace

void InitMessages() {
  ChosenCatalogue& chosen = Chosen();
  // A repeated call starts from nothing; if no language then has a catalogue, lookups miss and the
  // English text is returned.
  chosen = {};
  for (const std::string& language : UserMessageLanguages()) {
    const Catalogue catalogue = FindCatalogue(language);
    // The first preferred language with entries wins alone: with {"fr", "ja"} and only a Japanese
    // catalogue, "ja" is taken. Catalogues are not merged.
    if (catalogue.entries.empty()) continue;
    // Pointers to the entries outlive the local `catalogue`, so the entries need storage that
    // lasts as long as the map.
    for (const CatalogueEntry& entry : catalogue.entries) chosen.by_english.emplace(entry.english, &entry);
    chosen.plural_form = catalogue.plural_form;
    return;
  }
}

// An entry with a plural is left to TrPlural; here it gives back the English.
const char* Tr(const char* english) {
  const CatalogueEntry* entry = Find(english);
  return entry == nullptr || entry->english_plural != nullptr ? english : entry->forms[0];
}

const char* TrPlural(const char* singular, const char* plural, std::uint64_t n) {
  const CatalogueEntry* entry = Find(singular);
  if (entry != nullptr && entry->english_plural != nullptr) {
    // A hit means InitMessages filled the map and took the plural rule from the same catalogue. A
    // form beyond the table or without text falls through to the English rule.
    const std::uint64_t form = Chosen().plural_form(n);
    if (form < kMaxPluralForms && entry->forms[form] != nullptr) return entry->forms[form];
  }
  return n == 1 ? singular : plural;
}

}  // namespace tsubasami::batch
