/*
 * Moves each reply into one static string, which owns the returned bytes until the next call
 * replaces them.
 */
#include "web/module/reply_buffer.h"

#include <utility>

namespace tsubasami::web {

const char* KeepReply(std::string reply) {
  static std::string kept;
  kept = std::move(reply);
  return kept.c_str();
}

}  // namespace tsubasami::web
