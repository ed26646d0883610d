#include "ui/startup_report.h"

namespace tsubasami {

Q_LOGGING_CATEGORY(lcStartup, "tsubasami")

}  // namespace tsubasami
