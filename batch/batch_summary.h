// Counts a batch's outcomes, the lines it passed through and, with the check, its
// verdicts, and says them in one line at the end.
//   "rows.csv: 4 rows read, 2 ok, 1 bad-input, 1 bad-row"
//   "rows.csv: 3 rows read, 3 ok; 2 other lines passed through; verdicts: 2 closed, 1 open"
//   "rows.csv: 120 rows read, 120 ok; interrupted, the rest of the input was not read"
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "calc/measurement_check.h"

namespace tsubasami::batch {

inline constexpr std::string_view kBadRowOutcome = "bad-row";

class BatchTally {
 public:
  // `outcome` is one of the outcome names ("ok", "bad-input", ..., "bad-row").
  void Count(std::string_view outcome);
  void CountVerdict(TCheckVerdict verdict) { ++verdicts_[static_cast<std::size_t>(verdict)]; }
  // A title, comment or blank line, written back as it stands.
  void CountPassedLine() { ++passed_; }
  std::size_t Rows() const { return rows_; }
  std::size_t PassedLines() const { return passed_; }
  bool AllOk() const { return counts_[0] == rows_; }
  std::size_t Verdicts(TCheckVerdict verdict) const { return verdicts_[static_cast<std::size_t>(verdict)]; }
  // The summary line, in the user's language, without a line end.
  std::string Summary(std::string_view input_name, bool interrupted = false) const;

 private:
  std::size_t rows_ = 0;
  std::size_t passed_ = 0;
  std::array<std::size_t, 6> counts_{};
  std::array<std::size_t, 5> verdicts_{};
};

}  // namespace tsubasami::batch
