// What the program says on standard error when part of its setting is missing at
// start-up. Each fault is one line under the category "tsubasami", for example
//   tsubasami: font "IPAPGothic" not found (package fonts-ipafont-gothic); ...
// The program goes on without the missing part.
#pragma once

#include <QLoggingCategory>

namespace tsubasami {

Q_DECLARE_LOGGING_CATEGORY(lcStartup)

}  // namespace tsubasami
