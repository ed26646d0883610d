// What a paste puts into a single-line box, as the window reads the clipboard's text:
// the grammar of present/paste_grammar.h, for QString.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tsubasami {

// The text up to its first line break: present::FirstLine.
QString FirstLine(const QString& text);

// Exactly six numbers in one line or six lines: present::SixValues.
std::optional<QStringList> SixValues(const QString& text);

}  // namespace tsubasami
