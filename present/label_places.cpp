/*
 * Builds candidate places as finished labels without looking at any obstacle. Their position in
 * the returned list is the only mark of preference, and LabelPlacement goes through it from the
 * front. BesidePoint sets a block of lines around a point, ring by ring outwards; BesideArc sets
 * one line around an arc, splitting the places by whether they fall within its angle.
 */
#include "present/label_places.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tsubasami::present {
namespace {

constexpr int kDirections = 8;
// With eight directions this makes 56 places for a point, the outermost ring lying 4.8 text
// heights beyond the gap.
constexpr int kRings = 7;
constexpr double kRingStep = 0.8;        // text heights between the rings of places
constexpr double kDiagonalShare = 0.75;  // a diagonal place's offset along each axis
constexpr double kArcStepDegrees = 12;
constexpr int kArcSteps = 7;                         // each way along the arc
constexpr double kArcDistances[] = {1.1, 1.9, 2.9};  // outside the arc, in text heights

struct Offset {
  int x, y;  // -1, 0 or 1
};

Offset OffsetOf(int direction) {
  // Indexed by Direction, so the entries must stay in the order of that enum; y is 1 for south
  // because the picture's y grows downwards.
  static constexpr Offset kOffsets[kDirections] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                                   {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 7,
  // north-east.
  return kOffsets[((direction % kDirections) + kDirections) % kDirections];
}

// The preferred direction, then its neighbours turning both ways, the opposite last.
std::vector<int> TurningFrom(Direction preferred) {
  // From south-east (1) the order is 1, 2, 0, 3, -1, 4, -2, 5. The values run past both ends of
  // the enum, and OffsetOf wraps them.
  const int first = static_cast<int>(preferred);
  std::vector<int> order{first};
  for (int turn = 1; turn < kDirections / 2; ++turn) {
    order.push_back(first + turn);
    order.push_back(first - turn);
  }
  order.push_back(first + kDirections / 2);
  return order;
}

double WidestLine(const std::vector<BlockLine>& lines, double m) {
  double widest = 0;
  for (const BlockLine& line : lines) widest = std::max(widest, EstimatedTextWidth(line.text, m));
  return widest;
}

// The block's lines with its top-left corner at `corner`, aligned towards the point.
LabelPlace Block(PlanPoint at, PlanPoint corner, double width, Offset side, const std::vector<BlockLine>& lines,
                 double m) {
  LabelPlace place;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Each line is one text height below the last. The anchors below undo what BoxOf does, so that
    // the boxes measured later start exactly at this top.
    const double top = corner.y + static_cast<double>(i) * m;
    if (side.x > 0)
      place.push_back({{corner.x, top + kAscentShare * m}, lines[i].text, lines[i].ink, Anchor::kBaselineStart});
    if (side.x < 0)
      place.push_back(
          {{corner.x + width, top + kAscentShare * m}, lines[i].text, lines[i].ink, Anchor::kBaselineEnd});
    if (side.x == 0) place.push_back({{at.x, top + m / 2}, lines[i].text, lines[i].ink, Anchor::kCentre});
  }
  return place;
}

// Where a block of the given length starts on one axis. With at 100, reach 10 and length 40 it is
// 110 on the positive side, 50 on the negative side and 80 when centred.
double AxisStart(double at, double reach, int side, double length) {
  if (side > 0) return at + reach;
  if (side < 0) return at - reach - length;
  return at - length / 2;
}

}  // namespace

std::vector<LabelPlace> BesidePoint(PlanPoint at, double gap, const std::vector<BlockLine>& lines,
                                    Direction preferred, double text_height) {
  const double width = WidestLine(lines, text_height);
  const double height = static_cast<double>(lines.size()) * text_height;
  std::vector<LabelPlace> places;
  for (int ring = 0; ring < kRings; ++ring) {
    const double distance = gap + ring * kRingStep * text_height;
    for (const int direction : TurningFrom(preferred)) {
      const Offset side = OffsetOf(direction);
      const double reach = side.x != 0 && side.y != 0 ? kDiagonalShare * distance : distance;
      const PlanPoint corner{AxisStart(at.x, reach, side.x, width), AxisStart(at.y, reach, side.y, height)};
      places.push_back(Block(at, corner, width, side, lines, text_height));
    }
  }
  return places;
}

std::vector<LabelPlace> BesideArc(const ArcSpan& arc, const BlockLine& line, double text_height) {
  // The span is signed, so half of it leads to the bisector whichever way the arc turns, while the
  // width of the angle needs the absolute value. A start of 180 and a span of -45 give a middle of
  // 157.5 and a half span of 22.5, so turns of 0 and 12 degrees count as inside and 24 as outside.
  const double middle = arc.start_degrees + arc.span_degrees / 2;
  const double half_span = std::fabs(arc.span_degrees) / 2;
  std::vector<LabelPlace> inside, outside;  // of the angle the arc spans
  for (const double distance : kArcDistances) {
    const double radius = arc.radius + distance * text_height;
    for (int step = 0; step <= 2 * kArcSteps; ++step) {
      const int turn = (step + 1) / 2 * (step % 2 == 0 ? -1 : 1);  // 0, 1, -1, 2, -2, ...
      const double angle = (middle + turn * kArcStepDegrees) * std::numbers::pi / 180;
      const PlanPoint at = arc.centre + PlanPoint{std::cos(angle), -std::sin(angle)} * radius;
      (std::abs(turn) * kArcStepDegrees <= half_span ? inside : outside)
          .push_back({PlanLabel{at, line.text, line.ink, Anchor::kCentre}});
    }
  }
  // A place within the angle but further out comes before a nearer one beyond it.
  inside.insert(inside.end(), outside.begin(), outside.end());
  return inside;
}

}  // namespace tsubasami::present
