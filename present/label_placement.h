// Where the plan's labels go. Every line, polyline, arc and point drawn before the labels
// is an obstacle, and so is every label once it is placed; a label (or a block of lines
// beside one point) is offered its candidate places in the order it prefers them and
// takes the first that leaves the picture's edges, every obstacle and the dashed circles
// clear. Where every place touches something it takes the one that touches the fewest
// lines and points, the circles counting last.
//   a station's name with its height, preferring below right of its point
//     -> below right when that is free, else right, above right, ...
//   "θ1" beside its arc -> on the arc's bisector, else turned along the arc or further out
#pragma once

#include <vector>

#include "present/label_box.h"
#include "present/plan_drawing.h"

namespace tsubasami::present {

// A label's candidate place: its lines as drawn there.
using LabelPlace = std::vector<PlanLabel>;

class LabelPlacement {
 public:
  LabelPlacement(double width, double height, double text_height);

  // Makes every drawn shape an obstacle: lines, polylines, arcs and points must stay
  // clear; a dashed circle should.
  void AvoidShapes(const std::vector<PlanShape>& shapes);

  // The best of `places` (in order of preference); its boxes become obstacles.
  const LabelPlace& Choose(const std::vector<LabelPlace>& places);

  // The same for something that is not a label (the scale bar): `extent` covers it.
  std::size_t ChooseArea(const std::vector<Box>& extents);

 private:
  struct Segment {
    PlanPoint from, to;
    double half_width;
  };
  struct Touches {
    int hard = 0;
    int soft = 0;
    bool operator<(const Touches& other) const {
      return hard != other.hard ? hard < other.hard : soft < other.soft;
    }
  };

  void AvoidCurve(PlanPoint centre, double radius, double start, double span, double width, bool soft);
  Touches TouchesOf(const Box& box) const;
  void Occupy(const Box& box) { boxes_.push_back(box); }

  Box picture_;
  double m_;
  std::vector<Segment> lines_, soft_lines_;
  std::vector<Box> boxes_;  // points and placed labels
};

// The boxes of a place's lines.
std::vector<Box> BoxesOf(const LabelPlace& place, double text_height);

}  // namespace tsubasami::present
