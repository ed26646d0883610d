// The plan's labels read cleanly: on every flight of a table that holds sound and
// slipped measurements, weak geometry, feet behind the stations and outside the right
// angle, tiny and huge distances, and at the sizes the window and the page draw it,
// no label's box leaves the picture, overlaps another label or a point, or is crossed by
// a line, a polyline or an arc. The overlaps are found here by walking along every line
// in small steps, not by the placement's own clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "calc/convert_texts.h"
#include "present/label_box.h"
#include "present/plan_drawing.h"

namespace tsubasami::present {
namespace {

struct Flight {
  const char* name;
  TCalcTexts texts;
};

// clang-format off
const Flight kFlights[] = {
    {"closes",                               {"300", "400", "30", "20", "40", "35"}},
    {"θ exchanged: open",                    {"300", "400", "20", "30", "40", "35"}},
    {"φ exchanged: open",                    {"300", "400", "30", "20", "35", "40"}},
    {"scale over h1, foot over θ",           {"150", "120", "35", "30", "42", "40"}},
    {"weak geometry, foot near the baseline", {"150", "120", "41.6335", "56.3099", "39.7081", "54.2042"}},
    {"sight lines coincide",                 {"100", "100", "45", "45", "45", "45"}},
    {"foot behind both stations",            {"300", "400", "150", "150", "40", "35"}},
    {"foot behind station 1",                {"300", "400", "-30", "80", "40", "35"}},
    {"foot behind station 2",                {"300", "400", "60", "-20", "30", "25"}},
    {"sign slip",                            {"300", "400", "30", "20", "-40", "35"}},
    {"foot outside, across the second line", {"300", "400", "-14.04", "12.53", "40", "35"}},
    {"foot outside, across the first line",  {"300", "400", "15.95", "-9.46", "40", "35"}},
    {"foot outside both lines",              {"300", "400", "-8.13", "-6.34", "40", "35"}},
    {"foot just outside, steep",             {"120", "80", "-30", "50", "45", "60"}},
    {"foot close to the launch point",       {"300", "400", "1", "1", "40", "35"}},
    {"foot far out",                         {"100", "100", "40", "40", "30", "30"}},
    {"one station far away",                 {"50", "2000", "10", "5", "30", "20"}},
    {"tiny distances",                       {"0.5", "0.8", "30", "20", "40", "35"}},
    {"huge distances",                       {"3e5", "4e5", "30", "20", "40", "35"}},
    {"station at the launch point",          {"0", "400", "30", "20", "40", "35"}},
    {"almost overhead",                      {"300", "400", "30", "20", "40", "89.8"}},
};
// clang-format on

struct Size {
  double side;
  double text_height;
};
// The window at its usual size and at its smallest, and the page's picture.
constexpr Size kSizes[] = {{26 * 13, 13}, {22 * 13, 13}, {416, 16}, {26 * 26, 26}};

// A label's box grown by the half width of what would touch it.
bool Touches(const Box& box, PlanPoint p, double half_width) { return box.Grown(half_width).Contains(p); }

// Walks a segment in steps of a quarter unit.
bool SegmentTouches(const Box& box, PlanPoint a, PlanPoint b, double half_width) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const int steps = std::max(1, static_cast<int>(length * 4));
  for (int i = 0; i <= steps; ++i)
    if (Touches(box, a + (b - a) * (static_cast<double>(i) / steps), half_width)) return true;
  return false;
}

bool ArcTouches(const Box& box, const PlanArc& arc) {
  const int steps = std::max(8, static_cast<int>(std::fabs(arc.span_degrees) * arc.radius / 10));
  for (int i = 0; i <= steps; ++i) {
    const double a = (arc.start_degrees + arc.span_degrees * i / steps) * std::numbers::pi / 180;
    if (Touches(box, arc.centre + PlanPoint{std::cos(a), -std::sin(a)} * arc.radius, arc.width / 2)) return true;
  }
  return false;
}

bool DotTouches(const Box& box, const PlanDot& dot) {
  const double nearest_x = std::clamp(dot.at.x, box.left, box.right);
  const double nearest_y = std::clamp(dot.at.y, box.top, box.bottom);
  return std::hypot(dot.at.x - nearest_x, dot.at.y - nearest_y) <= dot.radius;
}

// What the label's box touches: "" when nothing.
std::string Touched(const PlanDrawing& drawing, const PlanLabel& label, double m) {
  const Box box = BoxOf(label, m);
  if (box.left < 0 || box.top < 0 || box.right > drawing.width || box.bottom > drawing.height)
    return "the picture's edge";
  for (const PlanShape& shape : drawing.shapes) {
    if (const auto* other = std::get_if<PlanLabel>(&shape)) {
      if (other == &label) continue;
      if (BoxOf(*other, m).Overlaps(box)) return "the label " + other->text;
    }
    if (const auto* line = std::get_if<PlanLine>(&shape);
        line && SegmentTouches(box, line->from, line->to, line->width / 2))
      return "a line";
    if (const auto* polyline = std::get_if<PlanPolyline>(&shape))
      for (std::size_t i = 1; i < polyline->points.size(); ++i)
        if (SegmentTouches(box, polyline->points[i - 1], polyline->points[i], polyline->width / 2))
          return "the right angle's mark";
    if (const auto* arc = std::get_if<PlanArc>(&shape); arc && ArcTouches(box, *arc)) return "a θ arc";
    if (const auto* dot = std::get_if<PlanDot>(&shape); dot && DotTouches(box, *dot)) return "a point";
  }
  return "";
}

PlanDrawing PlanOf(const TCalcTexts& texts, const Size& size) {
  const TextConversion conversion = ConvertTexts(texts);
  EXPECT_TRUE(conversion.Converted());
  return DrawPlan(conversion.values, CheckMeasurement(conversion.values), size.side, size.side, size.text_height,
                  Language::kJapanese);
}

TEST(PlanLabels, NoLabelTouchesAnotherLabelAPointOrALine) {
  for (const Flight& flight : kFlights) {
    for (const Size& size : kSizes) {
      const PlanDrawing drawing = PlanOf(flight.texts, size);
      for (const PlanShape& shape : drawing.shapes) {
        const auto* label = std::get_if<PlanLabel>(&shape);
        if (!label) continue;
        EXPECT_EQ(Touched(drawing, *label, size.text_height), "")
            << flight.name << ", " << size.side << " units: " << label->text;
      }
    }
  }
}

// In English the labels are longer; they still fit.
TEST(PlanLabels, EnglishLabelsToo) {
  for (const Flight& flight : kFlights) {
    const TextConversion conversion = ConvertTexts(flight.texts);
    const Size size = kSizes[0];
    const PlanDrawing drawing = DrawPlan(conversion.values, CheckMeasurement(conversion.values), size.side,
                                         size.side, size.text_height, Language::kEnglish);
    for (const PlanShape& shape : drawing.shapes) {
      if (const auto* label = std::get_if<PlanLabel>(&shape)) {
        EXPECT_EQ(Touched(drawing, *label, size.text_height), "") << flight.name << ": " << label->text;
      }
    }
  }
}

// Each label stays beside what it names: a point's name within a few text heights of its
// point, a θ beside its arc.
TEST(PlanLabels, LabelsStayBesideWhatTheyName) {
  const Size size = kSizes[0];
  const PlanDrawing drawing = PlanOf(kFlights[0].texts, size);
  std::vector<PlanDot> dots;
  std::vector<PlanArc> arcs;
  for (const PlanShape& shape : drawing.shapes) {
    if (const auto* dot = std::get_if<PlanDot>(&shape)) dots.push_back(*dot);
    if (const auto* arc = std::get_if<PlanArc>(&shape)) arcs.push_back(*arc);
  }
  ASSERT_EQ(dots.size(), 4u);
  const auto near = [&](std::string_view text, PlanPoint to, double within) {
    for (const PlanShape& shape : drawing.shapes)
      if (const auto* label = std::get_if<PlanLabel>(&shape); label && label->text == text) {
        const Box box = BoxOf(*label, size.text_height);
        const double x = std::clamp(to.x, box.left, box.right), y = std::clamp(to.y, box.top, box.bottom);
        return std::hypot(to.x - x, to.y - y) <= within * size.text_height;
      }
    return false;
  };
  EXPECT_TRUE(near("発射点", dots[0].at, 2.5));
  EXPECT_TRUE(near("観測点1", dots[1].at, 2.5));
  EXPECT_TRUE(near("観測点2", dots[2].at, 2.5));
  EXPECT_TRUE(near("足", dots[3].at, 2.5));
  EXPECT_TRUE(near("θ1", arcs[0].centre, 2.2 + 4));
  EXPECT_TRUE(near("θ2", arcs[1].centre, 2.2 + 4));
}

}  // namespace
}  // namespace tsubasami::present
