/*
 * Settles a message's final full stop on its raw bytes, before converting it.
 */
#include "ui/error_display.h"

namespace tsubasami {

QString ErrorDisplayText(const std::string& message) {
  constexpr unsigned char kPeriod = '.';
  std::string text = message;
  // Where char is signed, bytes from 80 hex up would compare as negative without the cast.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > kPeriod) text += '.';
  return QString::fromStdString(text);
}

}  // namespace tsubasami
