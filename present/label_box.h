// The room a label of the plan takes: its text's width estimated from its characters,
// on the safe side of what the window's and the page's fonts draw (IPA P Gothic and the
// usual Japanese sans-serif faces), and one text height from the top of its letters to
// the bottom of its descenders. Placing labels by these boxes keeps the drawn text clear
// of every other label, point and line.
//   EstimatedTextWidth("観測点1", 13) -> 3.62 × 13 (three kanji of 1, "1" of 0.62)
//   EstimatedTextWidth("h1 189.4 m", 10) -> about 57 (the real text: about 50)
//   BoxOf({at (100, 50), "θ1", kCentre}, 10) -> centred on (100, 50), 10 high
#pragma once

#include <string_view>

#include "present/plan_frame.h"

namespace tsubasami::present {

struct PlanLabel;

// A rectangle of the picture, edges as coordinates.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;

  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  // The box grown by `by` on every side (shrunk when negative).
  Box Grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
  bool Overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool Contains(PlanPoint p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// The part of the text height above a label's baseline; the rest lies below it.
inline constexpr double kAscentShare = 0.82;

// The width of `utf8` drawn `text_height` high, never less than the fonts draw it.
double EstimatedTextWidth(std::string_view utf8, double text_height);

// The box a label's text takes where the label's anchor puts it.
Box BoxOf(const PlanLabel& label, double text_height);

}  // namespace tsubasami::present
