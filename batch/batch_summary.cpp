#include "batch/batch_summary.h"

#include <algorithm>
#include <iterator>

#include "batch/messages/messages.h"
#include "calc/outcome.h"

namespace tsubasami::batch {
namespace {

// The calculation's outcomes, then the batch's own for a row that is not a calculation.
constexpr std::array<std::string_view, 6> kOutcomes = {
    OutcomeName(Outcome::kOk),         OutcomeName(Outcome::kBadInput), OutcomeName(Outcome::kZeroElevation),
    OutcomeName(Outcome::kNoSolution), OutcomeName(Outcome::kOverflow), kBadRowOutcome};

}  // namespace

void BatchTally::Count(std::string_view outcome) {
  const auto found = std::find(kOutcomes.begin(), kOutcomes.end(), outcome);
  if (found != kOutcomes.end()) ++counts_[static_cast<std::size_t>(std::distance(kOutcomes.begin(), found))];
  ++rows_;
}

std::string BatchTally::Summary(std::string_view input_name) const {
  std::string line = Format(TrPlural("{1}: {2} row read, {3} ok", "{1}: {2} rows read, {3} ok", rows_),
                            {input_name, std::to_string(rows_), std::to_string(counts_[0])});
  for (std::size_t i = 1; i < kOutcomes.size(); ++i) {
    if (counts_[i] != 0) line += Format(Tr(", {1} {2}"), {std::to_string(counts_[i]), kOutcomes[i]});
  }
  return line;
}

}  // namespace tsubasami::batch
