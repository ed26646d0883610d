#include "ui/clipboard_values.h"

#include "calc/decimal_separator.h"
#include "calc/parse_float_text.h"

namespace tsubasami {
namespace {

constexpr int kRowLength = 6;

bool IsLineBreak(QChar c) {
  switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
  }
}

QStringList Lines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!IsLineBreak(text[i])) continue;
    lines << text.mid(start, i - start);
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines << text.mid(start);
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  return lines;
}

// Only spaces surround a value, as the boxes themselves skip them.
QString WithoutSpaces(const QString& field) {
  qsizetype first = 0;
  qsizetype last = field.size();
  while (first < last && field[first] == u' ') ++first;
  while (last > first && field[last - 1] == u' ') --last;
  return field.mid(first, last - first);
}

QStringList Fields(const QString& line, char decimalSeparator) {
  for (const char delimiter : {'\t', ';', ','}) {
    if (delimiter == decimalSeparator || !line.contains(QLatin1Char(delimiter))) continue;
    QStringList fields = line.split(QLatin1Char(delimiter));
    for (QString& field : fields) field = WithoutSpaces(field);
    return fields;
  }
  return line.split(u' ', Qt::SkipEmptyParts);
}

bool IsNumber(const QString& field) { return !field.isEmpty() && ParseFloatText(field.toStdString()).has_value(); }

}  // namespace

QString FirstLine(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (IsLineBreak(text[i])) return text.left(i);
  return text;
}

std::optional<QStringList> SixValues(const QString& text) {
  const QStringList lines = Lines(text);
  QStringList values;
  if (lines.size() == 1) {
    values = Fields(lines.first(), DecimalSeparator());
  } else if (lines.size() == kRowLength) {
    for (const QString& line : lines) values << WithoutSpaces(line);
  }
  if (values.size() != kRowLength) return std::nullopt;
  for (const QString& value : values)
    if (!IsNumber(value)) return std::nullopt;
  return values;
}

}  // namespace tsubasami
