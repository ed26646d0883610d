/*
 * Turns a measurement and its check into a list of shapes and labels in picture coordinates.
 * MakeScene lays the measurement out in metres, PlanFrame maps it onto the picture, and
 * PlanPainter appends the results to the drawing that DrawPlan returns. The order in DrawPlan
 * matters: all lines, arcs, circles and points come first, LabelPlacement then takes them as
 * obstacles, and the labels and the scale bar share the room that is left, earlier ones choosing
 * first.
 */
#include "present/plan_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "present/check_texts.h"
#include "present/label_placement.h"
#include "present/label_places.h"

namespace tsubasami::present {
namespace {

constexpr double kLineWidth = 1.5;
constexpr double kThinWidth = 1;
constexpr double kDotRadius = 0.3;  // text heights
constexpr double kLabelGap = 0.3;   // between a point and its label, text heights

// The measurement in plan coordinates (x along the first line, y along the second).
struct Scene {
  PlanPoint station1, station2;
  PlanPoint direction1, direction2;  // unit vectors of the sight lines
  double reach1 = 0, reach2 = 0;     // how far each sight line is drawn
  // Set only when the check has a sighting; without it the foot, its label and the dotted
  // extensions are left out.
  std::optional<PlanPoint> foot;
  std::optional<double> range1, range2;  // h·cot φ: the foot's distance the answer implies
};

// The height divided by the tangent of the elevation, in radians: 100 m at 45 degrees gives 100 m.
// Empty when there is no height or the result cannot be a circle's radius.
std::optional<double> Range(const TMeasurementCheck& check, double elevation) {
  if (!check.height) return std::nullopt;
  const double range = *check.height / std::tan(elevation);
  // Written as a negated comparison so that NaN is refused along with zero and negative ranges.
  if (!(range > 0) || !std::isfinite(range)) return std::nullopt;
  return range;
}

Scene MakeScene(const TAltitudeInput& in, const TMeasurementCheck& check) {
  Scene scene;
  scene.station1 = {in.L1, 0};
  scene.station2 = {0, in.L2};
  // At angle 0 each sight line points from its station back to the origin, for positive L1 and L2;
  // at 90 degrees it runs parallel to the other axis, towards its positive side.
  scene.direction1 = {-std::cos(in.T1), std::sin(in.T1)};
  scene.direction2 = {std::sin(in.T2), -std::cos(in.T2)};
  // The floor of 1 metre keeps the sight lines visible when both lengths are zero or tiny.
  const double span = std::max({std::fabs(in.L1), std::fabs(in.L2), 1.0});
  scene.reach1 = scene.reach2 = 1.5 * span;
  if (check.sighting) {
    scene.foot = PlanPoint{check.sighting->foot.x, check.sighting->foot.y};
    // Runs a quarter of the span past the foot: with d1 at 70 and a span of 100 the line is 95
    // long. A negative d1 counts as 0, so the line still goes 25 forwards.
    scene.reach1 = std::max(check.sighting->d1, 0.0) + 0.25 * span;
    scene.reach2 = std::max(check.sighting->d2, 0.0) + 0.25 * span;
  }
  scene.range1 = Range(check, in.P1);
  scene.range2 = Range(check, in.P2);
  return scene;
}

// The points that must fit into the picture. The range circles are left out, so a very large
// radius cannot shrink the rest of the plan.
std::vector<PlanPoint> FramePoints(const Scene& s) {
  std::vector<PlanPoint> points{
      {0, 0}, s.station1, s.station2, s.station1 + s.direction1 * s.reach1, s.station2 + s.direction2 * s.reach2};
  if (s.foot) points.push_back(*s.foot);
  return points;
}

double Dot(PlanPoint a, PlanPoint b) { return a.x * b.x + a.y * b.y; }

// The angle of a picture direction, counter-clockwise as the picture shows it, in degrees.
double PictureAngle(PlanPoint v) { return std::atan2(-v.y, v.x) * 180 / std::numbers::pi; }

// "50 m", "0.05 m", "2e+06 m": six significant digits at most.
std::string ScaleText(double metres) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.6g", metres);
  return std::string(digits) + " m";
}

// Draws one part of the plan per call by appending to the drawing. It keeps references to the
// scene, the frame and the drawing, so all three must outlive it.
class PlanPainter {
 public:
  PlanPainter(const Scene& scene, const PlanFrame& frame, double text_height, PlanDrawing& drawing)
      : s_(scene), f_(frame), m_(text_height), d_(drawing) {}

  void Ground();
  void Ranges();
  void SightLine(PlanPoint station, PlanPoint direction, double reach);
  // The θ arc at a station, from the ground line towards the launch point to the sight line.
  ArcSpan Theta(PlanPoint station, PlanPoint direction);
  void Point(PlanPoint plan, bool filled);
  // The labels, once everything else is drawn: each where it touches nothing drawn.
  void ArcLabel(LabelPlacement& places, const ArcSpan& arc, std::string_view name);
  void PointLabel(LabelPlacement& places, PlanPoint plan, const std::vector<BlockLine>& lines,
                  Direction preferred);
  void ScaleBar(LabelPlacement& places);

 private:
  PlanPoint At(PlanPoint plan) const { return f_.ToPicture(plan); }
  void Add(PlanShape shape) { d_.shapes.push_back(std::move(shape)); }
  void AddAll(const LabelPlace& place) {
    for (const PlanLabel& label : place) Add(label);
  }

  const Scene& s_;
  const PlanFrame& f_;
  double m_;
  PlanDrawing& d_;
};

void PlanPainter::Ground() {
  // Both ground lines run through the mapped origin across the whole picture, not just as far as
  // the stations.
  const PlanPoint o = At({0, 0});
  Add(PlanLine{{0, o.y}, {d_.width, o.y}, Ink::kGround, kThinWidth, Stroke::kSolid});
  Add(PlanLine{{o.x, 0}, {o.x, d_.height}, Ink::kGround, kThinWidth, Stroke::kSolid});
  const double mark = 0.6 * m_;  // the right angle, on the inner side
  Add(PlanPolyline{
      {o + PlanPoint{mark, 0}, o + PlanPoint{mark, mark}, o + PlanPoint{0, mark}}, Ink::kGround, kThinWidth});
}

void PlanPainter::Ranges() {
  // The stations are mapped as points, but a radius is a length and needs only the scale.
  const double scale = f_.UnitsPerMetre();
  if (s_.range1) Add(PlanCircle{At(s_.station1), *s_.range1 * scale, Ink::kRange, kThinWidth, Stroke::kDashed});
  if (s_.range2) Add(PlanCircle{At(s_.station2), *s_.range2 * scale, Ink::kRange, kThinWidth, Stroke::kDashed});
}

void PlanPainter::SightLine(PlanPoint station, PlanPoint direction, double reach) {
  Add(PlanLine{At(station), At(station + direction * reach), Ink::kSight, kLineWidth, Stroke::kSolid});
  // A negative dot product means the foot lies against the sight direction. With the station at
  // (100, 0), the direction (-1, 0) and a foot at x = 120 it is -20, and a dotted line joins the
  // station to the foot.
  if (s_.foot && Dot(*s_.foot - station, direction) < 0)  // the lines meet behind the station
    Add(PlanLine{At(station), At(*s_.foot), Ink::kSight, kThinWidth, Stroke::kDotted});
}

ArcSpan PlanPainter::Theta(PlanPoint station, PlanPoint direction) {
  const PlanPoint centre = At(station);
  // Both angles are measured between mapped points, so they already follow the picture's axes and
  // not the plan's.
  const double from = PictureAngle(At({0, 0}) - centre);
  // Brings the difference into -180 to 180, so the arc takes the short way round: from -170 to 170
  // the raw 340 becomes -20. The sign tells which way the arc turns.
  const double span = std::remainder(PictureAngle(At(station + direction) - centre) - from, 360.0);
  const double radius = 2.2 * m_;
  Add(PlanArc{centre, radius, from, span, Ink::kTheta, kLineWidth});
  return {centre, radius, from, span};
}

void PlanPainter::Point(PlanPoint plan, bool filled) { Add(PlanDot{At(plan), kDotRadius * m_, filled}); }

void PlanPainter::ArcLabel(LabelPlacement& places, const ArcSpan& arc, std::string_view name) {
  // Choose returns a reference into the temporary list from BesideArc, which lives until the end
  // of this statement. Keeping that reference for a later statement would leave it dangling.
  AddAll(places.Choose(BesideArc(arc, {std::string(name), Ink::kTheta}, m_)));
}

void PlanPainter::PointLabel(LabelPlacement& places, PlanPoint plan, const std::vector<BlockLine>& lines,
                             Direction preferred) {
  // Measured from the point's centre: 0.6 text heights, of which the dot takes 0.3. Straight
  // above, below or beside the point the remaining 0.3 exceeds the clearance LabelPlacement asks
  // for, so a label does not collide with its own dot.
  const double gap = (kDotRadius + kLabelGap) * m_;
  AddAll(places.Choose(BesidePoint(At(plan), gap, lines, preferred, m_)));
}

// Along the bottom or the top edge, where it touches no label, point or line: first in
// the bottom-left corner, then the other corners, then in steps along the edges.
void PlanPainter::ScaleBar(LabelPlacement& places) {
  // Aims at 30 percent of the picture's width: 600 units at 2 units per metre ask for 90 m. The
  // length is then worked out again from the rounded metres, so that the bar agrees with its text.
  const double metres = RoundScaleLength(0.3 * d_.width / f_.UnitsPerMetre());
  const double length = metres * f_.UnitsPerMetre();
  const std::string text = ScaleText(metres);
  const double text_gap = 0.4 * m_;
  // The bar, the gap and the text are placed as one area, so they cannot be separated.
  const double extent = length + text_gap + EstimatedTextWidth(text, m_);
  // For a bar too long for the picture this falls back to the left margin, and the loop of steps
  // below then adds nothing.
  const double rightmost = std::max(m_, d_.width - m_ - extent);
  std::vector<PlanPoint> starts;
  // These four corners are added whatever the sizes, so starts is never empty and the index
  // ChooseArea returns is valid.
  for (const double y : {d_.height - m_, 1.4 * m_}) starts.push_back({m_, y}), starts.push_back({rightmost, y});
  for (const double y : {d_.height - m_, 1.4 * m_})
    for (double x = m_ + 2 * m_; x < rightmost; x += 2 * m_) starts.push_back({x, y});
  // Holds one area for each start in the same order, as the chosen index is used on starts.
  std::vector<Box> areas;
  for (const PlanPoint start : starts)
    areas.push_back({start.x, start.y - kAscentShare * m_, start.x + extent, start.y + (1 - kAscentShare) * m_});
  const PlanPoint left = starts[places.ChooseArea(areas)];
  const PlanPoint right = left + PlanPoint{length, 0};
  // Negative y points up, so the ticks stay within the ascent that the area already allows for.
  const PlanPoint tick{0, -0.4 * m_};
  Add(PlanLine{left, right, Ink::kLabel, kLineWidth, Stroke::kSolid});
  Add(PlanLine{left, left + tick, Ink::kLabel, kLineWidth, Stroke::kSolid});
  Add(PlanLine{right, right + tick, Ink::kLabel, kLineWidth, Stroke::kSolid});
  Add(PlanLabel{right + PlanPoint{text_gap, 0}, text, Ink::kLabel, Anchor::kBaselineStart});
}

std::string HeightLabel(std::string_view name, std::optional<double> metres) {
  return std::string(name) + " " + Metres(metres);
}

// The member pointer lets one function serve both h1 and h2; without a sighting the result is
// empty and is passed on to Metres.
std::optional<double> Own(const TMeasurementCheck& check, double TTriangulation::*height) {
  return check.sighting ? std::optional((*check.sighting).*height) : std::nullopt;
}

}  // namespace

std::string_view InkColour(Ink ink) {
  switch (ink) {
    case Ink::kGround: return "#808080";
    case Ink::kTheta: return "#0000ff";  // the θ angles, blue as in the diagram
    case Ink::kRange: return "#f09696";  // what the elevations give, red as in the diagram
    case Ink::kHeight: return "#ff0000";
    case Ink::kSight:
    case Ink::kPoint:
    case Ink::kLabel: break;
  }
  // Black serves the sight lines, points and labels, and any value outside the enum.
  return "#000000";
}

PlanDrawing DrawPlan(const TAltitudeInput& input, const TMeasurementCheck& check, double width, double height,
                     double text_height, Language language) {
  PlanDrawing drawing{width, height, {}};
  const Scene scene = MakeScene(input, check);
  const PlanFrame frame(FramePoints(scene), {0, 0, width, height}, 3.5 * text_height);
  const CheckFrameTexts& names = FrameTexts(language);
  // The painter writes straight into drawing, so each call below is visible in drawing.shapes at
  // once.
  PlanPainter draw(scene, frame, text_height, drawing);
  draw.Ground();
  draw.Ranges();
  draw.SightLine(scene.station1, scene.direction1, scene.reach1);
  draw.SightLine(scene.station2, scene.direction2, scene.reach2);
  // The arcs are drawn now but labelled later, so their spans are kept until every obstacle is
  // known.
  const ArcSpan theta1 = draw.Theta(scene.station1, scene.direction1);
  const ArcSpan theta2 = draw.Theta(scene.station2, scene.direction2);
  draw.Point({0, 0}, false);
  draw.Point(scene.station1, true);
  draw.Point(scene.station2, true);
  if (scene.foot) draw.Point(*scene.foot, false);
  LabelPlacement places(width, height, text_height);
  // Has to follow the last shape and precede the first label. Choose records each label itself, so
  // a second call after labelling would count those labels twice.
  places.AvoidShapes(drawing.shapes);
  draw.ArcLabel(places, theta1, "θ1");
  draw.ArcLabel(places, theta2, "θ2");
  draw.PointLabel(places, {0, 0}, {{std::string(names.launch_point), Ink::kLabel}}, Direction::kNorthWest);
  // A station's own height in red, under its name.
  draw.PointLabel(places, scene.station1,
                  {{std::string(names.station1), Ink::kLabel},
                   {HeightLabel("h1", Own(check, &TTriangulation::h1)), Ink::kHeight}},
                  Direction::kSouthEast);
  draw.PointLabel(places, scene.station2,
                  {{std::string(names.station2), Ink::kLabel},
                   {HeightLabel("h2", Own(check, &TTriangulation::h2)), Ink::kHeight}},
                  Direction::kNorthWest);
  if (scene.foot)
    draw.PointLabel(places, *scene.foot, {{std::string(names.foot), Ink::kLabel}}, Direction::kSouthEast);
  // Placed last because it can go almost anywhere along two edges, while a label has to stay near
  // its point or arc.
  draw.ScaleBar(places);
  return drawing;
}

}  // namespace tsubasami::present
