#include "cli/platform/ui_language.h"

namespace tsubasami::cli {

// The locale variables are all there is; MessageLanguages reads them itself.
std::string SystemUiLanguage() { return {}; }

}  // namespace tsubasami::cli
