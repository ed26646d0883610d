#include "batch/platform/ui_language.h"

namespace tsubasami::batch {

// The locale variables are all there is; MessageLanguages reads them itself.
std::string SystemUiLanguage() { return {}; }

}  // namespace tsubasami::batch
