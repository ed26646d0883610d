// The check's ground plan (present/plan_drawing.h) as JSON for the page, which writes it
// as SVG: {"width":416,"height":416,"shapes":[{"kind":"line","x1":…,"ink":"#808080",
// "width":1,"stroke":"solid"},…]}, the shapes in the order they are drawn. Kinds and
// their members:
//   line      x1 y1 x2 y2 ink width stroke ("solid", "dashed", "dotted")
//   polyline  points ([[x, y], …]) ink width
//   circle    cx cy r ink width stroke
//   arc       cx cy r start span (degrees, counter-clockwise as seen) ink width
//   dot       cx cy r ink filled
//   label     x y text ink anchor ("start", "end": on the baseline; "middle": centred)
#pragma once

#include <string>

#include "present/plan_drawing.h"

namespace tsubasami::web {

std::string PlanJson(const present::PlanDrawing& drawing);

}  // namespace tsubasami::web
