// The application's icon, drawn from the rocket's vector art.
#pragma once

#include <QIcon>
#include <QString>

namespace tsubasami {

// The art in the program's resources, the same as the installed icons.
inline const QString kWindowIconArt = QStringLiteral(":/icons/tsubasami.svg");

// Three sizes (16, 32, 48) for the title bar and the taskbar, each on the icon's own
// white square. A null icon when the art cannot be read.
QIcon DrawWindowIcon(const QString& art);

}  // namespace tsubasami
