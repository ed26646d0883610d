// The translations compiled into the program, for builds without GNU gettext: the
// build turns each po/<language>.po into a table (cmake/PoToCatalogue.cmake).
//   FindCatalogue("ja").Find("(standard input)")->forms[0] -> "(標準入力)"
//   FindCatalogue("eo").entries.empty()                    -> true
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tsubasami::batch {

// Gettext's catalogues hold one form for each plural form of the language; ours
// never need more than this.
inline constexpr std::size_t kMaxPluralForms = 4;

struct CatalogueEntry {
  const char* english;
  const char* english_plural;  // nullptr for a text without plural forms
  const char* forms[kMaxPluralForms];
};

struct Catalogue {
  std::span<const CatalogueEntry> entries;
  // The index into `forms` for the count n, by the language's rule.
  std::uint64_t (*plural_form)(std::uint64_t n) = nullptr;
};

// The catalogue of `language` ("ja"), or an empty one.
Catalogue FindCatalogue(std::string_view language);

}  // namespace tsubasami::batch
