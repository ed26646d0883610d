// The candidate places of the plan's labels, in the order each label prefers them.
//   BesidePoint: a block of lines (a point's name, then its figures) around its point,
//     at the eight compass directions from the one preferred, turning both ways from it,
//     first close to the point and then one and two steps further out; a block right of
//     its point starts there (kBaselineStart), left of it ends there (kBaselineEnd),
//     above or below it is centred (kCentre).
//   BesideArc: one line at the bisector of an arc just outside it, then turned along
//     the arc both ways and further out: first within the angle the arc spans, then
//     beyond it.
#pragma once

#include <string>
#include <vector>

#include "present/label_placement.h"

namespace tsubasami::present {

// Compass directions in the picture (y grows downwards), clockwise from east.
enum class Direction { kEast, kSouthEast, kSouth, kSouthWest, kWest, kNorthWest, kNorth, kNorthEast };

struct BlockLine {
  std::string text;
  Ink ink;
};

// `gap`: the room between the point's centre and the block, in picture units.
std::vector<LabelPlace> BesidePoint(PlanPoint at, double gap, const std::vector<BlockLine>& lines,
                                    Direction preferred, double text_height);

struct ArcSpan {
  PlanPoint centre;
  double radius;
  double start_degrees;  // as PlanArc has them
  double span_degrees;
};

std::vector<LabelPlace> BesideArc(const ArcSpan& arc, const BlockLine& line, double text_height);

}  // namespace tsubasami::present
