/*
 * Turns plan points in metres into picture points. The constructor bounds the turned points and
 * derives one scale and two centres from them; ToPicture then applies these to a single point.
 * RoundScaleLength stands apart and uses none of that state.
 */
#include "ui/plan_frame.h"

#include <algorithm>
#include <cmath>

namespace tsubasami {
namespace {

// Plan (x, y) as picture directions before scaling: y to the right, x downwards.
QPointF Turned(const QPointF& plan) { return {plan.y(), plan.x()}; }

QRectF Bounds(const QList<QPointF>& planPoints) {
  if (planPoints.isEmpty()) return {};
  QPointF low = Turned(planPoints.front()), high = low;
  for (const QPointF& p : planPoints) {
    const QPointF t = Turned(p);
    low = {std::min(low.x(), t.x()), std::min(low.y(), t.y())};
    high = {std::max(high.x(), t.x()), std::max(high.y(), t.y())};
  }
  return QRectF(low, high);
}

}  // namespace

TPlanFrame::TPlanFrame(const QList<QPointF>& planPoints, const QRectF& area, double margin) {
  const QRectF bounds = Bounds(planPoints);
  const QRectF inner = area.adjusted(margin, margin, -margin, -margin);
  // A side without extent sets no limit: (0,0) and (300,0) turn into a box of width 0, so the
  // height alone decides. With both sides 0 the scale is infinite and becomes 1.0 below.
  const double by_width = bounds.width() > 0 ? inner.width() / bounds.width() : HUGE_VAL;
  const double by_height = bounds.height() > 0 ? inner.height() / bounds.height() : HUGE_VAL;
  scale_ = std::min(by_width, by_height);
  if (!std::isfinite(scale_) || scale_ <= 0) scale_ = 1.0;
  planCentre_ = bounds.center();
  pictureOrigin_ = inner.center();
}

QPointF TPlanFrame::ToPicture(const QPointF& plan) const {
  return pictureOrigin_ + (Turned(plan) - planCentre_) * scale_;
}

double RoundScaleLength(double metres) {
  const double power = std::pow(10.0, std::floor(std::log10(metres)));
  // For 730 the power is 100 and 500 fits at once. The 1e-12 slack keeps a product that rounding
  // put just above `metres`.
  for (const double step : {5.0, 2.0, 1.0})
    if (step * power <= metres * (1 + 1e-12)) return step * power;
  return power;
}

}  // namespace tsubasami
