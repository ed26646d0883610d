/*
 * Keeps a record of what is already drawn, as segments with a half width and as boxes, and scores
 * a candidate place by how many of them its rectangle meets. Choose reduces each place to one
 * rectangle and hands the list to ChooseArea, which picks the winner and records it as taken. The
 * order of calls therefore decides who gets the room: AvoidShapes belongs before the first choice,
 * because an obstacle added later does not move a label already placed.
 */
#include "present/label_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tsubasami::present {
namespace {

// Room kept between a label and anything else, in text heights.
constexpr double kClearance = 0.15;
// A curve is followed by straight pieces of at most this many degrees.
constexpr double kCurveStepDegrees = 5;

// Whether the segment from `a` to `b` passes through `box` (Liang–Barsky clipping).
bool Crosses(PlanPoint a, PlanPoint b, const Box& box) {
  // The part of the segment inside the edges tested so far, as shares of the way from a to b. From
  // (0, 5) to (10, 5) with a box from x 4 to 6 and y 0 to 10, the left edge raises enter to 0.4
  // and the right edge lowers leave to 0.6, so the segment crosses.
  double enter = 0, leave = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge, so there is no crossing point to divide for; the segment is out if it
    // lies beyond the edge. A segment of no length takes this branch four times and is tested as a
    // point.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
    if (enter > leave) return false;
  }
  return true;
}

PlanPoint OnCircle(PlanPoint centre, double radius, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return centre + PlanPoint{std::cos(a), -std::sin(a)} * radius;  // the picture's y grows downwards
}

}  // namespace

LabelPlacement::LabelPlacement(double width, double height, double text_height)
    : picture_{0, 0, width, height}, m_(text_height) {}

void LabelPlacement::AvoidCurve(PlanPoint centre, double radius, double start, double span, double width,
                                bool soft) {
  // A span of -92 degrees gives 19 pieces; a span of 0 still gives one, so the curve's start is
  // kept as an obstacle.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / kCurveStepDegrees)));
  PlanPoint from = OnCircle(centre, radius, start);
  for (int i = 1; i <= steps; ++i) {
    const PlanPoint to = OnCircle(centre, radius, start + span * i / steps);
    (soft ? soft_lines_ : lines_).push_back({from, to, width / 2});
    from = to;
  }
}

void LabelPlacement::AvoidShapes(const std::vector<PlanShape>& shapes) {
  for (const PlanShape& shape : shapes) {
    if (const auto* line = std::get_if<PlanLine>(&shape))
      lines_.push_back({line->from, line->to, line->width / 2});
    if (const auto* polyline = std::get_if<PlanPolyline>(&shape))
      for (std::size_t i = 1; i < polyline->points.size(); ++i)
        lines_.push_back({polyline->points[i - 1], polyline->points[i], polyline->width / 2});
    if (const auto* arc = std::get_if<PlanArc>(&shape))
      AvoidCurve(arc->centre, arc->radius, arc->start_degrees, arc->span_degrees, arc->width, false);
    if (const auto* circle = std::get_if<PlanCircle>(&shape))
      AvoidCurve(circle->centre, circle->radius, 0, 360, circle->width, true);
    if (const auto* dot = std::get_if<PlanDot>(&shape))
      Occupy(Box{dot->at.x, dot->at.y, dot->at.x, dot->at.y}.Grown(dot->radius));
    if (const auto* label = std::get_if<PlanLabel>(&shape)) Occupy(BoxOf(*label, m_));
  }
}

LabelPlacement::Touches LabelPlacement::TouchesOf(const Box& box) const {
  Touches touches;
  const Box kept = box.Grown(kClearance * m_);
  // Leaving the picture counts as one hard touch, however many edges are passed.
  if (kept.left < picture_.left || kept.top < picture_.top || kept.right > picture_.right ||
      kept.bottom > picture_.bottom)
    ++touches.hard;
  for (const Box& taken : boxes_) touches.hard += kept.Overlaps(taken);
  for (const Segment& line : lines_) touches.hard += Crosses(line.from, line.to, kept.Grown(line.half_width));
  for (const Segment& line : soft_lines_) touches.soft += Crosses(line.from, line.to, kept.Grown(line.half_width));
  return touches;
}

// The result refers into places, so it lasts no longer than the caller's vector, which must hold
// at least one place.
const LabelPlace& LabelPlacement::Choose(const std::vector<LabelPlace>& places) {
  std::vector<Box> extents;
  for (const LabelPlace& place : places) {
    const std::vector<Box> boxes = BoxesOf(place, m_);
    // Starts from the first box, since an empty Box would stretch the extent to the picture's
    // origin.
    Box extent = boxes.empty() ? Box{} : boxes.front();
    for (const Box& box : boxes)
      extent = {std::min(extent.left, box.left), std::min(extent.top, box.top), std::max(extent.right, box.right),
                std::max(extent.bottom, box.bottom)};
    extents.push_back(extent);
  }
  return places[ChooseArea(extents)];
}

std::size_t LabelPlacement::ChooseArea(const std::vector<Box>& extents) {
  std::size_t best = 0;
  // Above any real count, so the first candidate always replaces it. The strict comparison below
  // then leaves a tie with the earlier, preferred place.
  Touches fewest{1 << 30, 1 << 30};
  for (std::size_t i = 0; i < extents.size(); ++i) {
    const Touches touches = TouchesOf(extents[i]);
    if (touches < fewest) {
      fewest = touches;
      best = i;
    }
    if (touches.hard == 0 && touches.soft == 0) break;
  }
  // Recorded even when the best place touches something, so that later labels still keep away from
  // it.
  if (!extents.empty()) Occupy(extents[best]);
  return best;
}

std::vector<Box> BoxesOf(const LabelPlace& place, double text_height) {
  std::vector<Box> boxes;
  for (const PlanLabel& label : place) boxes.push_back(BoxOf(label, text_height));
  return boxes;
}

}  // namespace tsubasami::present
