// The names of the columns the batch adds to every row, as its header row gets them and
// as a later run finds them again: the first kOutcomeColumnCount always, the check's
// with the measurement check. The same in every language, for scripts.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tsubasami::batch {

// clang-format off
inline constexpr std::array<std::string_view, 12> kAddedColumns = {
    "outcome",         "answer",          "note",
    "station1_height", "station2_height", "closure_percent", "verdict", "foot_x", "foot_y",
    "height_error_m",  "height_error_percent", "check_note"};
// clang-format on
inline constexpr std::size_t kOutcomeColumnCount = 3;

// A check column of earlier versions, found again like the others.
inline constexpr std::string_view kFormerHeightErrorColumn = "height_error";

}  // namespace tsubasami::batch
