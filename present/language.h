// The languages the faces write what they show in. The window and the page speak
// Japanese; the tool follows the user's locale.
#pragma once

namespace tsubasami::present {

enum class Language { kJapanese, kEnglish };

}  // namespace tsubasami::present
