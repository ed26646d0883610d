#include "present/plan_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "present/check_texts.h"

namespace tsubasami::present {
namespace {

constexpr double kLineWidth = 1.5;
constexpr double kThinWidth = 1;

// The measurement in plan coordinates (x along the first line, y along the second).
struct Scene {
  PlanPoint station1, station2;
  PlanPoint direction1, direction2;  // unit vectors of the sight lines
  double reach1 = 0, reach2 = 0;     // how far each sight line is drawn
  std::optional<PlanPoint> foot;
  std::optional<double> range1, range2;  // h·cot φ: the foot's distance the answer implies
};

std::optional<double> Range(const TMeasurementCheck& check, double elevation) {
  if (!check.height) return std::nullopt;
  const double range = *check.height / std::tan(elevation);
  if (!(range > 0) || !std::isfinite(range)) return std::nullopt;
  return range;
}

Scene MakeScene(const TAltitudeInput& in, const TMeasurementCheck& check) {
  Scene scene;
  scene.station1 = {in.L1, 0};
  scene.station2 = {0, in.L2};
  scene.direction1 = {-std::cos(in.T1), std::sin(in.T1)};
  scene.direction2 = {std::sin(in.T2), -std::cos(in.T2)};
  const double span = std::max({std::fabs(in.L1), std::fabs(in.L2), 1.0});
  scene.reach1 = scene.reach2 = 1.5 * span;
  if (check.sighting) {
    scene.foot = PlanPoint{check.sighting->foot.x, check.sighting->foot.y};
    scene.reach1 = std::max(check.sighting->d1, 0.0) + 0.25 * span;
    scene.reach2 = std::max(check.sighting->d2, 0.0) + 0.25 * span;
  }
  scene.range1 = Range(check, in.P1);
  scene.range2 = Range(check, in.P2);
  return scene;
}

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

class PlanPainter {
 public:
  PlanPainter(const Scene& scene, const PlanFrame& frame, double text_height, PlanDrawing& drawing)
      : s_(scene), f_(frame), m_(text_height), d_(drawing) {}

  void Ground();
  void Ranges();
  void SightLine(PlanPoint station, PlanPoint direction, double reach);
  void Theta(PlanPoint station, PlanPoint direction, std::string_view name);
  void Point(PlanPoint plan, bool filled);
  // Lines of text beside a plan point, `shift` in text heights; ending at the point plus
  // shift when `left_of`. The first line is the point's name, the others its figures.
  void Label(PlanPoint plan, const std::vector<std::string>& lines, PlanPoint shift, bool left_of);
  void ScaleBar();

 private:
  PlanPoint At(PlanPoint plan) const { return f_.ToPicture(plan); }
  void Add(PlanShape shape) { d_.shapes.push_back(std::move(shape)); }

  const Scene& s_;
  const PlanFrame& f_;
  double m_;
  PlanDrawing& d_;
};

void PlanPainter::Ground() {
  const PlanPoint o = At({0, 0});
  Add(PlanLine{{0, o.y}, {d_.width, o.y}, Ink::kGround, kThinWidth, Stroke::kSolid});
  Add(PlanLine{{o.x, 0}, {o.x, d_.height}, Ink::kGround, kThinWidth, Stroke::kSolid});
  const double mark = 0.6 * m_;  // the right angle, on the inner side
  Add(PlanPolyline{
      {o + PlanPoint{mark, 0}, o + PlanPoint{mark, mark}, o + PlanPoint{0, mark}}, Ink::kGround, kThinWidth});
}

void PlanPainter::Ranges() {
  const double scale = f_.UnitsPerMetre();
  if (s_.range1) Add(PlanCircle{At(s_.station1), *s_.range1 * scale, Ink::kRange, kThinWidth, Stroke::kDashed});
  if (s_.range2) Add(PlanCircle{At(s_.station2), *s_.range2 * scale, Ink::kRange, kThinWidth, Stroke::kDashed});
}

void PlanPainter::SightLine(PlanPoint station, PlanPoint direction, double reach) {
  Add(PlanLine{At(station), At(station + direction * reach), Ink::kSight, kLineWidth, Stroke::kSolid});
  if (s_.foot && Dot(*s_.foot - station, direction) < 0)  // the lines meet behind the station
    Add(PlanLine{At(station), At(*s_.foot), Ink::kSight, kThinWidth, Stroke::kDotted});
}

void PlanPainter::Theta(PlanPoint station, PlanPoint direction, std::string_view name) {
  const PlanPoint centre = At(station);
  const double from = PictureAngle(At({0, 0}) - centre);
  const double span = std::remainder(PictureAngle(At(station + direction) - centre) - from, 360.0);
  const double radius = 2.2 * m_;
  Add(PlanArc{centre, radius, from, span, Ink::kTheta, kLineWidth});
  const double middle = (from + span / 2) * std::numbers::pi / 180;
  const PlanPoint label = centre + PlanPoint{std::cos(middle), -std::sin(middle)} * (radius + 1.1 * m_);
  Add(PlanLabel{label, std::string(name), Ink::kTheta, Anchor::kCentre});
}

void PlanPainter::Point(PlanPoint plan, bool filled) { Add(PlanDot{At(plan), 0.3 * m_, filled}); }

void PlanPainter::Label(PlanPoint plan, const std::vector<std::string>& lines, PlanPoint shift, bool left_of) {
  PlanPoint at = At(plan) + shift * m_;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Ink ink = i == 0 ? Ink::kLabel : Ink::kHeight;  // a station's own height in red
    Add(PlanLabel{at, lines[i], ink, left_of ? Anchor::kBaselineEnd : Anchor::kBaselineStart});
    at = at + PlanPoint{0, m_};
  }
}

void PlanPainter::ScaleBar() {
  const double metres = RoundScaleLength(0.3 * d_.width / f_.UnitsPerMetre());
  const double length = metres * f_.UnitsPerMetre();
  const PlanPoint left{m_, d_.height - m_};
  const PlanPoint right = left + PlanPoint{length, 0};
  const PlanPoint tick{0, -0.4 * m_};
  Add(PlanLine{left, right, Ink::kLabel, kLineWidth, Stroke::kSolid});
  Add(PlanLine{left, left + tick, Ink::kLabel, kLineWidth, Stroke::kSolid});
  Add(PlanLine{right, right + tick, Ink::kLabel, kLineWidth, Stroke::kSolid});
  Add(PlanLabel{right + PlanPoint{0.4 * m_, 0}, ScaleText(metres), Ink::kLabel, Anchor::kBaselineStart});
}

std::string HeightLabel(std::string_view name, std::optional<double> metres) {
  return std::string(name) + " " + Metres(metres);
}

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
  return "#000000";
}

PlanDrawing DrawPlan(const TAltitudeInput& input, const TMeasurementCheck& check, double width, double height,
                     double text_height, Language language) {
  PlanDrawing drawing{width, height, {}};
  const Scene scene = MakeScene(input, check);
  const PlanFrame frame(FramePoints(scene), {0, 0, width, height}, 3.5 * text_height);
  const CheckFrameTexts& names = FrameTexts(language);
  PlanPainter draw(scene, frame, text_height, drawing);
  draw.Ground();
  draw.Ranges();
  draw.SightLine(scene.station1, scene.direction1, scene.reach1);
  draw.SightLine(scene.station2, scene.direction2, scene.reach2);
  draw.Theta(scene.station1, scene.direction1, "θ1");
  draw.Theta(scene.station2, scene.direction2, "θ2");
  draw.Point({0, 0}, false);
  draw.Label({0, 0}, {std::string(names.launch_point)}, {-0.6, -0.6}, true);
  draw.Point(scene.station1, true);
  draw.Label(scene.station1, {std::string(names.station1), HeightLabel("h1", Own(check, &TTriangulation::h1))},
             {0.8, 1.4}, false);
  draw.Point(scene.station2, true);
  draw.Label(scene.station2, {std::string(names.station2), HeightLabel("h2", Own(check, &TTriangulation::h2))},
             {-0.4, -1.7}, true);
  if (scene.foot) {
    draw.Point(*scene.foot, false);
    draw.Label(*scene.foot, {std::string(names.foot)}, {0.6, 1.1}, false);
  }
  draw.ScaleBar();
  return drawing;
}

}  // namespace tsubasami::present
