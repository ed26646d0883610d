// Which of the six inputs a column name stands for, and how a first row maps columns.
//
// A name is recognised case-insensitively, ignoring surrounding spaces (also the
// ideographic space), full-width forms of ASCII, Greek capitals and a trailing unit in
// brackets or parentheses:
//   "L1" "l1" "L1[m]" "L1 (m)" "Ｌ１"                  -> L1
//   "θ1" "Θ1" "theta1" "T1" "θ1[度]" "θ１"             -> θ1
//   "φ2" "Φ2" "ϕ2" "phi2" "p2" "φ2［度］"               -> φ2
//   "L3" "班" "θ" "memo"                               -> none
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tsubasami::batch {

inline constexpr std::size_t kInputCount = 6;

// The inputs in the order the calculation reads them: L1 L2 θ1 θ2 φ1 φ2.
std::string_view InputName(std::size_t input);

// The input a UTF-8 column name stands for (0 to 5), if any.
std::optional<std::size_t> InputNamedBy(std::string_view name);

struct ColumnMap {
  std::array<std::size_t, kInputCount> column_of_input{0, 1, 2, 3, 4, 5};
  std::size_t width = kInputCount;  // the columns the first row names, inputs or not
};

// What a first row is: column names for all six inputs, data, or a row that names some
// inputs but not all six exactly once (`problem` then says which are missing or doubled).
struct FirstRowReading {
  enum class Kind { kData, kColumnNames, kBadColumnNames } kind = Kind::kData;
  ColumnMap map;
  std::string problem;
};

// `names` are the first row's fields, already in UTF-8.
FirstRowReading ReadFirstRow(std::span<const std::string> names);

}  // namespace tsubasami::batch
