// The tables compiled into the program hold exactly what msgfmt puts into gettext's
// catalogue, byte for byte: read from the .mo file the build made from the same .po.
#include "batch/messages/built_in_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace tsubasami::batch {
namespace {

using Texts = std::map<std::string, std::string>;

std::uint32_t Word(const std::string& mo, std::size_t at) {
  std::uint32_t word = 0;
  std::memcpy(&word, mo.data() + at, sizeof word);  // msgfmt writes the host's byte order
  return word;
}

// The (original, translation) pairs of a .mo file without its header entry; plural
// texts joined by NUL as the file keeps them.
Texts ReadMoFile(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  const std::string mo{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  Texts texts;
  if (mo.size() < 20 || Word(mo, 0) != 0x950412deU) return texts;
  const std::uint32_t count = Word(mo, 8);
  const auto text_at = [&mo](std::uint32_t table, std::uint32_t index) {
    return mo.substr(Word(mo, table + 8 * index + 4), Word(mo, table + 8 * index));
  };
  for (std::uint32_t index = 0; index < count; ++index) {
    std::string original = text_at(Word(mo, 12), index);
    if (!original.empty()) texts[original] = text_at(Word(mo, 16), index);
  }
  return texts;
}

Texts CatalogueTexts(const Catalogue& catalogue) {
  Texts texts;
  for (const CatalogueEntry& entry : catalogue.entries) {
    std::string original = entry.english;
    std::string translation = entry.forms[0];
    if (entry.english_plural != nullptr) {
      original += '\0' + std::string(entry.english_plural);
      for (std::size_t form = 1; form < kMaxPluralForms && entry.forms[form] != nullptr; ++form) {
        translation += '\0' + std::string(entry.forms[form]);
      }
    }
    texts[original] = translation;
  }
  return texts;
}

TEST(BuiltInCatalogueTest, JapaneseTablesEqualGettextCatalogue) {
  const Texts from_msgfmt = ReadMoFile(TSUBASAMI_LOCALE_DIR "/ja/LC_MESSAGES/tsubasami-calc.mo");
  ASSERT_GT(from_msgfmt.size(), 30U) << "the whole catalogue was read";
  EXPECT_EQ(CatalogueTexts(FindCatalogue("ja")), from_msgfmt);
}

TEST(BuiltInCatalogueTest, JapaneseHasOnePluralForm) {
  const Catalogue catalogue = FindCatalogue("ja");
  ASSERT_NE(catalogue.plural_form, nullptr);
  for (const std::uint64_t n : {0U, 1U, 2U, 1000U}) EXPECT_EQ(catalogue.plural_form(n), 0U) << n;
}

TEST(BuiltInCatalogueTest, UnknownLanguageHasNoTexts) {
  for (const char* language : {"", "en", "jap", "j"})
    EXPECT_TRUE(FindCatalogue(language).entries.empty()) << language;
}

}  // namespace
}  // namespace tsubasami::batch
