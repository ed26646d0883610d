// Windows' own text is UTF-16 ("wide"); the tool's is UTF-8. Conversions between the
// two by the system (MultiByteToWideChar), broken sequences becoming U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace tsubasami::batch {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace tsubasami::batch
