// What the measurement check's verdict on a row means and what to look at, in the
// user's language, for the batch's check_note column; empty for a closed row. The same
// rules as the check's words on every face (present/check_texts.h), said for one row of
// a table. An open row says whether exchanging a pair that leaves the height unchanged
// (φ1 and φ2, L1 and L2, θ1 and θ2) would close it.
//   300 400 30 20 40 35 -> ""                                       (closed)
//   300 400 30 20 35 40 -> "open: the stations disagree by 23.7 % (more than 10 %), so
//                           the height is doubtful and the reading-error band does not
//                           apply; φ1 and φ2 may be exchanged (the height stays the same)"
//   100 100 45 45 45 45 -> "weak-geometry: the sight lines cross at 0.0° …"
#pragma once

#include <string>

#include "calc/altitude.h"
#include "calc/measurement_check.h"

namespace tsubasami::batch {

// `values` are the row's converted inputs, `reading_error_degrees` the check's.
std::string CheckNote(const TMeasurementCheck& check, const TAltitudeInput& values, double reading_error_degrees);

}  // namespace tsubasami::batch
