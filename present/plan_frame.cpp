/*
 * Fits a set of plan points into a picture rectangle by one linear map. The constructor turns the
 * points to picture directions, takes their bounds and fixes a scale and two centres. ToPicture
 * only applies these, so it also maps points outside the fitted set.
 */
#include "present/plan_frame.h"

#include <algorithm>
#include <cmath>

namespace tsubasami::present {
namespace {

// Plan (x, y) as picture directions before scaling: y to the right, x downwards.
PlanPoint Turned(PlanPoint plan) { return {plan.y, plan.x}; }

struct Bounds {
  PlanPoint low, high;
};

Bounds BoundsOf(const std::vector<PlanPoint>& plan_points) {
  if (plan_points.empty()) return {};
  Bounds b{Turned(plan_points.front()), Turned(plan_points.front())};
  for (const PlanPoint p : plan_points) {
    const PlanPoint t = Turned(p);
    b.low = {std::min(b.low.x, t.x), std::min(b.low.y, t.y)};
    b.high = {std::max(b.high.x, t.x), std::max(b.high.y, t.y)};
  }
  return b;
}

}  // namespace

PlanFrame::PlanFrame(const std::vector<PlanPoint>& plan_points, const PictureArea& area, double margin) {
  const Bounds bounds = BoundsOf(plan_points);
  const double width = bounds.high.x - bounds.low.x;
  const double height = bounds.high.y - bounds.low.y;
  const double inner_width = area.width - 2 * margin;
  const double inner_height = area.height - 2 * margin;
  // A zero extent sets no limit, so points on one line along an axis are scaled by the other
  // direction alone. With both extents zero the scale is infinite and falls back to 1 below.
  const double by_width = width > 0 ? inner_width / width : HUGE_VAL;
  const double by_height = height > 0 ? inner_height / height : HUGE_VAL;
  scale_ = std::min(by_width, by_height);
  if (!std::isfinite(scale_) || scale_ <= 0) scale_ = 1.0;
  plan_centre_ = (bounds.low + bounds.high) * 0.5;
  picture_origin_ = {area.left + area.width / 2, area.top + area.height / 2};
}

PlanPoint PlanFrame::ToPicture(PlanPoint plan) const {
  return picture_origin_ + (Turned(plan) - plan_centre_) * scale_;
}

double RoundScaleLength(double metres) {
  const double power = std::pow(10.0, std::floor(std::log10(metres)));
  // The slack lets a length that is itself a step pass despite rounding in the product. For 730
  // the power is 100, and 500 fits at once.
  for (const double step : {5.0, 2.0, 1.0})
    if (step * power <= metres * (1 + 1e-12)) return step * power;
  return power;
}

}  // namespace tsubasami::present
