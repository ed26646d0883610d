// Counts the bytes held through operator new, for checking that memory stays bounded.
// Linking allocation_meter.cpp replaces the global operator new and delete.
#pragma once

#include <cstddef>

namespace tsubasami::fuzz {

std::size_t LiveBytes();
std::size_t PeakLiveBytes();
// Starts a new peak from the bytes held now.
void ResetPeakLiveBytes();

}  // namespace tsubasami::fuzz
