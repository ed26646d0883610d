// The ground plan's place in a picture: one scale for both directions, so the plan is
// drawn to scale. As in the window's diagram the second ground line (towards station 2)
// runs to the right and the first (towards station 1) downwards; the picture's y grows
// downwards.
//   points (0,0), (300,0), (0,400) into a 200×200 area with margin 20 -> 0.4 units per
//   metre; (0,0) drawn at (20, 40), (300,0) at (20, 160), (0,400) at (180, 40)
#pragma once

#include <vector>

namespace tsubasami::present {

// A point of the plan (x along the first line, y along the second, metres) or of the
// picture (x to the right, y downwards).
struct PlanPoint {
  double x = 0;
  double y = 0;

  friend PlanPoint operator+(PlanPoint a, PlanPoint b) { return {a.x + b.x, a.y + b.y}; }
  friend PlanPoint operator-(PlanPoint a, PlanPoint b) { return {a.x - b.x, a.y - b.y}; }
  friend PlanPoint operator*(PlanPoint a, double k) { return {a.x * k, a.y * k}; }
  friend bool operator==(PlanPoint, PlanPoint) = default;
};

// A rectangle of the picture.
struct PictureArea {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

class PlanFrame {
 public:
  // Fits every plan point into `area` less `margin` on each side, centred.
  PlanFrame(const std::vector<PlanPoint>& plan_points, const PictureArea& area, double margin);

  PlanPoint ToPicture(PlanPoint plan) const;
  double UnitsPerMetre() const { return scale_; }

 private:
  double scale_ = 1.0;
  PlanPoint plan_centre_;  // centre of the plan's bounds, turned to picture directions
  PlanPoint picture_origin_;
};

// The longest of 1, 2 and 5 times a power of ten that is at most `metres` (> 0).
//   730 -> 500      1 -> 1      0.07 -> 0.05
double RoundScaleLength(double metres);

}  // namespace tsubasami::present
