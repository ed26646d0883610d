/*
 * Hands the tool's texts to GNU gettext under a single text domain. InitMessages sets the locale
 * categories and binds the domain to a folder found from the running program's own path; Tr and
 * TrPlural then only look up in that domain.
 */
#include "batch/messages/messages.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <system_error>

namespace tsubasami::batch {
namespace {

// The program lives in bin/ (installed) or cli/ (build tree); the catalogues in
// share/locale beside either.
std::string CatalogueFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  // Two steps up from the program: /opt/x/bin/tool gives /opt/x, then /opt/x/share/locale.
  const std::filesystem::path folder = program.parent_path().parent_path() / "share" / "locale";
  return std::filesystem::is_directory(folder, error) ? folder.string() : std::string();
}

}  // namespace

void InitMessages() {
  std::setlocale(LC_MESSAGES, "");
  std::setlocale(LC_CTYPE, "");
  const std::string folder = CatalogueFolder();
  // Without a folder the domain stays unbound and gettext searches its default directory.
  if (!folder.empty()) bindtextdomain(kTextDomain, folder.c_str());
  // Translations come back as UTF-8 whatever character set the locale names.
  bind_textdomain_codeset(kTextDomain, "UTF-8");
}

const char* Tr(const char* english) { return dgettext(kTextDomain, english); }

const char* TrPlural(const char* singular, const char* plural, std::uint64_t n) {
  return dngettext(kTextDomain, singular, plural, static_cast<unsigned long>(n));
}

}  // namespace tsubasami::batch
