// One typed figure of a session to the value the calculation computes with, by the
// calculator's own rules (calc/convert_texts.h): ParseFloatText in the extended format,
// a length rounded to double once, an angle turned into radians by DegreesToRadians. The
// text is in the file's form and is read with "." as its decimal point whatever the
// locale (session/number_text.h).
//   ConvertLength("200")   -> 200.0            ConvertLength(" ")  -> kEmpty
//   ConvertElevation("45") -> 0x1.921fb54442d18p-1, inside 0°–90°
//   ConvertElevation("90") -> π/2 as a double, not inside
//   ConvertLength("1e400") -> kOutOfRange      ConvertLength("1\0") -> kNotANumber
#pragma once

#include <string_view>

#include "calc/convert_texts.h"
#include "calc/fpu.h"

namespace tsubasami::session {

struct ConvertedLength {
  TextProblem problem = TextProblem::kNone;
  double metres = 0.0;
};

struct ConvertedElevation {
  TextProblem problem = TextProblem::kNone;
  double radians = 0.0;
  bool inside_quadrant = false;  // strictly between 0° and 90°, as typed
};

ConvertedLength ConvertLength(const ComputationScope& scope, std::string_view file_text);
// The same under a scope of its own, for a figure read once (a sheet's setup line).
ConvertedLength ConvertLength(std::string_view file_text);
ConvertedElevation ConvertElevation(const ComputationScope& scope, std::string_view file_text);

}  // namespace tsubasami::session
