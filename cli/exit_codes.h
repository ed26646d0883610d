// The exit statuses of tsubasami-calc.
#pragma once

namespace tsubasami::cli {

inline constexpr int kExitSuccess = 0;   // an answer, help, version, or a batch read to its end
inline constexpr int kExitNoAnswer = 1;  // the single calculation gave a message instead
inline constexpr int kExitTrouble = 2;   // wrong usage, or input/output the system refused

}  // namespace tsubasami::cli
