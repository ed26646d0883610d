/*
 * Both functions hand the present grammar a view of the text's UTF-8 bytes and turn what comes
 * back into Qt strings.
 */
#include "ui/clipboard_values.h"

#include "present/paste_grammar.h"

namespace tsubasami {

QString FirstLine(const QString& text) {
  // The view passed below points into this array, so it stays a named local until the result is
  // copied out.
  const QByteArray utf8 = text.toUtf8();
  const std::string_view line =
      present::FirstLine(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

std::optional<QStringList> SixValues(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const auto row = present::SixValues(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  if (!row) return std::nullopt;
  QStringList values;
  for (const std::string& value : *row) values << QString::fromStdString(value);
  return values;
}

}  // namespace tsubasami
