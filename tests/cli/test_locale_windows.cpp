// On Windows the tool takes its messages' language from LC_ALL itself, and Wine sets
// the user's regional settings (the decimal separator among them) from it: nothing to
// compile, only the variable to set.
#include "test_locale.h"

namespace tsubasami::cli::test_support {

TestLocale::TestLocale(const std::string& source) : name_(source + ".UTF-8"), ready_(true) {}

TestLocale::~TestLocale() = default;

std::vector<std::string> TestLocale::Environment() const { return {"LC_ALL=" + name_}; }

}  // namespace tsubasami::cli::test_support
