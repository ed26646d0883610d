/*
 * Words the check's verdict for the note column. A closed row gets an empty note; an open one is
 * checked again with each pair of inputs swapped, to point out a likely mix-up in the log. The
 * values passed in stay unchanged.
 */
#include "batch/check_note.h"

#include <utility>

#include "batch/messages/messages.h"
#include "present/figure_text.h"

namespace tsubasami::batch {
namespace {

// The function takes the values by copy, so a swap does not carry over into the next trial.
struct Exchange {
  const char* pair;  // marked for translation where it is used
  TAltitudeInput (*apply)(TAltitudeInput);
};

// Each exchange is tried alone; two pairs swapped at once are not found.
const Exchange kExchanges[] = {
    {"φ1 and φ2",
     [](TAltitudeInput v) {
       std::swap(v.P1, v.P2);
       return v;
     }},
    {"L1 and L2",
     [](TAltitudeInput v) {
       std::swap(v.L1, v.L2);
       return v;
     }},
    {"θ1 and θ2",
     [](TAltitudeInput v) {
       std::swap(v.T1, v.T2);
       return v;
     }},
};

// The names must match those in kExchanges to the letter, and whatever matches neither comparison
// is called the θ pair, so a new exchange needs its own branch here.
const char* PairName(const char* pair) {
  const std::string_view name(pair);
  if (name == "φ1 and φ2") return Tr("φ1 and φ2");
  if (name == "L1 and L2") return Tr("L1 and L2");
  return Tr("θ1 and θ2");
}

// The exchanges that would close an open row, each said as a clause.
std::string ExchangesThatClose(const TAltitudeInput& values, double reading_error_degrees) {
  std::string clauses;
  for (const Exchange& exchange : kExchanges) {
    // Runs the whole check anew with the same reading error. More than one exchange may close the
    // row, and each then adds its clause.
    if (CheckMeasurement(exchange.apply(values), reading_error_degrees).verdict != cvClosed) continue;
    clauses += Format(Tr("; {1} may be exchanged (the height stays the same)"), {PairName(exchange.pair)});
  }
  return clauses;
}

// The order of the tests picks the reason: a missing crossing angle is named first, then a missing
// sighting, and only a check that has both is put down to the elevations.
std::string NoCheckNote(const TMeasurementCheck& check) {
  if (!check.crossingDegrees)
    return Tr(
        "no-check: a station stands at the launch point or a distance is not positive; L1 and L2 are the "
        "distances from the launch point to the stations");
  if (!check.sighting) return Tr("no-check: the stations' heights are too large to compare");
  return Tr(
      "no-check: an elevation is within 5° of the horizon or the zenith, where a reading off by 0.5° moves "
      "a station's height by a tenth or more");
}

}  // namespace

std::string CheckNote(const TMeasurementCheck& check, const TAltitudeInput& values, double reading_error_degrees) {
  switch (check.verdict) {
    case cvClosed: return {};
    case cvOpen:
      return Format(Tr("open: the stations disagree by {1} % (more than 10 %), so the height is doubtful and the "
                       "reading-error band does not apply"),
                    {present::OneDecimal(check.closurePercent.value_or(0.0))}) +
             ExchangesThatClose(values, reading_error_degrees);
    case cvWeakGeometry:
      return Format(Tr("weak-geometry: the sight lines cross at {1}°, too near parallel to place the foot, so the "
                       "stations cannot be compared; a station placed so that the lines cross more steeply helps"),
                    {present::OneDecimal(check.crossingDegrees.value_or(0.0))});
    case cvBehindStation:
      return Tr(
          "behind-station: the sight lines meet behind a station, or an elevation is not between 0° and 90°; "
          "check the direction and sign in which the angles were measured");
    // Leaves the switch for the return below, which also gives a value outside the enum a note.
    case cvNoCheck: break;
  }
  return NoCheckNote(check);
}

}  // namespace tsubasami::batch
