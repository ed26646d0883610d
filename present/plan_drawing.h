// The measurement check's ground plan as a list of shapes in picture units, in the order
// they are drawn, for any toolkit to draw: the window paints it with QPainter, the page
// writes it as SVG. Everything is measured in text heights (`text_height`), so the plan
// keeps its look at any size; only the labels' widths are left to the toolkit, which
// aligns each label on its anchor.
//
// What it shows: the two ground lines with the right angle at the launch point, a dashed
// red circle about each station of the radius h ÷ tan φ the answer implies, the sight
// lines (dotted back to a foot behind the station), the θ1 and θ2 arcs, the launch point,
// the stations with their own heights h1 and h2, the foot, and a scale bar. The labels
// come last, each where its box (label_box.h) touches no other label, point or line and
// stays inside the picture (label_placement.h), the scale bar along the bottom or the
// top edge where it touches nothing.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/altitude.h"
#include "calc/measurement_check.h"
#include "present/language.h"
#include "present/plan_frame.h"

namespace tsubasami::present {

// What a shape is drawn with; InkColour gives its colour.
enum class Ink { kGround, kSight, kTheta, kRange, kPoint, kLabel, kHeight };

// "#rrggbb".
std::string_view InkColour(Ink ink);

enum class Stroke { kSolid, kDashed, kDotted };

struct PlanLine {
  PlanPoint from, to;
  Ink ink;
  double width;
  Stroke stroke;
};

// A polyline through its points (the right angle's mark).
struct PlanPolyline {
  std::vector<PlanPoint> points;
  Ink ink;
  double width;
};

// A circle without fill.
struct PlanCircle {
  PlanPoint centre;
  double radius;
  Ink ink;
  double width;
  Stroke stroke;
};

// An arc from `start_degrees` over `span_degrees`, angles counted counter-clockwise as
// the picture shows them (0° to the right, 90° up).
struct PlanArc {
  PlanPoint centre;
  double radius;
  double start_degrees;
  double span_degrees;
  Ink ink;
  double width;
};

// A point: a small circle drawn in kPoint, filled with it or with white.
struct PlanDot {
  PlanPoint at;
  double radius;
  bool filled;
};

// Where a label's `at` lies on its text: its baseline's start or end, or its centre.
enum class Anchor { kBaselineStart, kBaselineEnd, kCentre };

struct PlanLabel {
  PlanPoint at;
  std::string text;
  Ink ink;
  Anchor anchor;
};

using PlanShape = std::variant<PlanLine, PlanPolyline, PlanCircle, PlanArc, PlanDot, PlanLabel>;

struct PlanDrawing {
  double width = 0;
  double height = 0;
  std::vector<PlanShape> shapes;
};

// The plan of `input` with its check, in a picture of `width` × `height` units whose
// text is `text_height` units high.
PlanDrawing DrawPlan(const TAltitudeInput& input, const TMeasurementCheck& check, double width, double height,
                     double text_height, Language language);

}  // namespace tsubasami::present
