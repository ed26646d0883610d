// Counts a batch's outcomes and says them in one line at the end.
//   "rows.csv: 4 rows read, 2 ok, 1 bad-input, 1 bad-row"
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tsubasami::batch {

inline constexpr std::string_view kBadRowOutcome = "bad-row";

class BatchTally {
 public:
  // `outcome` is one of the outcome names ("ok", "bad-input", ..., "bad-row").
  void Count(std::string_view outcome);
  std::size_t Rows() const { return rows_; }
  bool AllOk() const { return counts_[0] == rows_; }
  // The summary line, in the user's language, without a line end.
  std::string Summary(std::string_view input_name) const;

 private:
  std::size_t rows_ = 0;
  std::array<std::size_t, 6> counts_{};
};

}  // namespace tsubasami::batch
