// The double-byte characters of CP932 (Shift_JIS as Windows has it), as a table that
// tools/make_cp932_table.py generates into cp932_table.cpp: for each lead byte with
// characters (the user-defined area F0 to F9 aside, which is U+E000 onwards in order),
// the code point of each trail byte from 0x40 to 0xFC, 0 where there is none.
//   lead 0x83, trail 0xC6 -> U+03B8 θ        lead 0x81, trail 0x7F -> 0 (no character)
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace tsubasami::batch {

inline constexpr unsigned kCp932FirstTrail = 0x40;
inline constexpr unsigned kCp932LastTrail = 0xFC;
inline constexpr std::size_t kCp932Trails = kCp932LastTrail - kCp932FirstTrail + 1;

struct Cp932Row {
  unsigned char lead;
  std::array<char16_t, kCp932Trails> code_points;
};

// In the order of their lead bytes.
std::span<const Cp932Row> Cp932Rows();

}  // namespace tsubasami::batch
