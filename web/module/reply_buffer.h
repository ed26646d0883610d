// The one reply the module hands to JavaScript at a time.
#pragma once

#include <string>

namespace tsubasami::web {

// Keeps `reply` until the next call and returns its NUL-terminated bytes.
const char* KeepReply(std::string reply);

}  // namespace tsubasami::web
