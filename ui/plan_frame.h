// The ground plan's place in a picture: one scale for both directions, so the plan is
// drawn to scale. As in the window's diagram the second ground line (towards station 2)
// runs to the right and the first (towards station 1) downwards.
//   points (0,0), (300,0), (0,400) into a 200×200 area with margin 20 -> 0.4 px per
//   metre; (0,0) drawn at (20, 40), (300,0) at (20, 160), (0,400) at (180, 40)
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

namespace tsubasami {

class TPlanFrame {
 public:
  // Fits every plan point (x along the first line, y along the second, metres) into
  // `area` less `margin` on each side, centred.
  TPlanFrame(const QList<QPointF>& planPoints, const QRectF& area, double margin);

  QPointF ToPicture(const QPointF& plan) const;
  double PixelsPerMetre() const { return scale_; }

 private:
  double scale_ = 1.0;
  QPointF planCentre_;  // centre of the plan's bounds, turned to picture directions
  QPointF pictureOrigin_;
};

// The longest of 1, 2 and 5 times a power of ten that is at most `metres` (> 0).
//   730 -> 500      1 -> 1      0.07 -> 0.05
double RoundScaleLength(double metres);

}  // namespace tsubasami
