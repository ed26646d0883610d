/*
 * Counts outcomes and verdicts row by row and puts the totals into one translated line. A name's
 * position in kOutcomes is its index in counts_, so both must keep the same length, and "ok" must
 * stay first because the summary and AllOk read counts_[0].
 */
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

// Sets only the order in the summary, as the counts are indexed by the enum value. A verdict left
// out here would be counted but not shown.
constexpr TCheckVerdict kVerdictOrder[] = {cvClosed, cvOpen, cvWeakGeometry, cvBehindStation, cvNoCheck};

std::string VerdictCounts(const BatchTally& tally) {
  std::string counts;
  for (const TCheckVerdict verdict : kVerdictOrder) {
    if (tally.Verdicts(verdict) == 0) continue;
    const std::string count =
        Format(Tr("{1} {2}"), {std::to_string(tally.Verdicts(verdict)), VerdictName(verdict)});
    counts += counts.empty() ? count : Format(Tr(", {1}"), {count});
  }
  return counts;
}

}  // namespace

void BatchTally::Count(std::string_view outcome) {
  const auto found = std::find(kOutcomes.begin(), kOutcomes.end(), outcome);
  // An outcome not in the list still adds to the rows, so AllOk turns false and the figures shown
  // add up to less than the total.
  if (found != kOutcomes.end()) ++counts_[static_cast<std::size_t>(std::distance(kOutcomes.begin(), found))];
  ++rows_;
}

std::string BatchTally::Summary(std::string_view input_name, bool interrupted) const {
  std::string line = Format(TrPlural("{1}: {2} row read, {3} ok", "{1}: {2} rows read, {3} ok", rows_),
                            {input_name, std::to_string(rows_), std::to_string(counts_[0])});
  // Starts after "ok", which the line has already given, even when it is zero.
  for (std::size_t i = 1; i < kOutcomes.size(); ++i) {
    if (counts_[i] != 0) line += Format(Tr(", {1} {2}"), {std::to_string(counts_[i]), kOutcomes[i]});
  }
  if (passed_ != 0) {
    line += Format(TrPlural("; {1} other line passed through", "; {1} other lines passed through", passed_),
                   {std::to_string(passed_)});
  }
  if (const std::string verdicts = VerdictCounts(*this); !verdicts.empty())
    line += Format(Tr("; verdicts: {1}"), {verdicts});
  if (interrupted) line += Tr("; interrupted, the rest of the input was not read");
  return line;
}

}  // namespace tsubasami::batch
