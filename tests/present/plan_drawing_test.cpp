/*
 * Checks the plan drawing by measuring the shapes it returns, not by comparing pictures. PlanOf
 * converts the texts, runs the measurement check and draws from both, and All then picks out one
 * kind of shape for the tests to measure. The frame and the scale bar are tested alone first, with
 * round numbers. In the picture, y grows downwards, the first line runs down and the second to the
 * right.
 */
#include "present/plan_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "calc/convert_texts.h"

namespace tsubasami::present {
namespace {

constexpr double kSide = 416;
constexpr double kTextHeight = 16;

// Keeps the check beside the drawing made from it, so distances in the picture can be compared
// with the calculated ones.
struct Plan {
  TAltitudeInput input;
  TMeasurementCheck check;
  PlanDrawing drawing;
};

Plan PlanOf(const TCalcTexts& texts) {
  const TextConversion conversion = ConvertTexts(texts);
  EXPECT_TRUE(conversion.Converted());
  const TMeasurementCheck check = CheckMeasurement(conversion.values);
  return {conversion.values, check,
          DrawPlan(conversion.values, check, kSide, kSide, kTextHeight, Language::kJapanese)};
}

// Keeps the drawing's order, which the tests rely on when they index arcs and dots.
template <typename Shape>
std::vector<Shape> All(const PlanDrawing& drawing) {
  std::vector<Shape> found;
  for (const PlanShape& shape : drawing.shapes)
    if (const Shape* s = std::get_if<Shape>(&shape)) found.push_back(*s);
  return found;
}

// Gives the first match in drawing order, or null. The pointer leads into the caller's vector and
// is good only as long as that lives.
const PlanLabel* LabelStarting(const std::vector<PlanLabel>& labels, std::string_view start) {
  for (const PlanLabel& label : labels)
    if (label.text.starts_with(start)) return &label;
  return nullptr;
}

double Distance(PlanPoint a, PlanPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(PlanFrame, KeepsOneScaleAndTurnsThePlanAsTheDiagram) {
  // The margins leave 160 units each way. The 400 m across allow 160 / 400 = 0.4 units a metre and
  // the 300 m down would allow more, so the smaller scale wins. Down takes 120 units, and half of
  // the spare 40 puts the launch point at 20 + 20 = 40.
  const PlanFrame frame({{0, 0}, {300, 0}, {0, 400}}, {0, 0, 200, 200}, 20);
  EXPECT_DOUBLE_EQ(frame.UnitsPerMetre(), 0.4);
  EXPECT_EQ(frame.ToPicture({0, 0}), (PlanPoint{20, 40}));
  EXPECT_EQ(frame.ToPicture({300, 0}), (PlanPoint{20, 160})) << "the first line runs down";
  EXPECT_EQ(frame.ToPicture({0, 400}), (PlanPoint{180, 40})) << "the second line runs to the right";
  // One point has no extent to scale by; it still lands in the middle.
  const PlanFrame single({{5, 5}}, {0, 0, 100, 100}, 10);
  EXPECT_EQ(single.ToPicture({5, 5}), (PlanPoint{50, 50}));
}

TEST(PlanFrame, ScaleBarLengthsAreOneTwoOrFiveTimesAPowerOfTen) {
  // The result is the largest such length that does not exceed the limit: 199 falls to 100, while
  // 200 is kept.
  const double cases[][2] = {{730, 500}, {199, 100}, {200, 200}, {1, 1}, {0.07, 0.05}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundScaleLength(c[0]), c[1]) << c[0];
}

// The picture agrees with the measurement: each θ arc spans its angle, the foot lies on
// both sight lines, and for a sound measurement both red circles pass through the foot.
TEST(DrawPlan, ThePictureIsTheMeasurementToScale) {
  const Plan plan = PlanOf({"300", "400", "30", "20", "40", "35"});
  const std::vector<PlanArc> arcs = All<PlanArc>(plan.drawing);
  ASSERT_EQ(arcs.size(), 2u);
  // The spans have opposite signs, hence fabs: from station 1 the launch point is seen at 90° and
  // the foot at 60°, from station 2 at 180° and 200°.
  EXPECT_NEAR(std::fabs(arcs[0].span_degrees), 30, 1e-9);
  EXPECT_NEAR(std::fabs(arcs[1].span_degrees), 20, 1e-9);
  const std::vector<PlanDot> dots = All<PlanDot>(plan.drawing);
  ASSERT_EQ(dots.size(), 4u) << "launch point, two stations, foot";
  // The foot comes last because it is the one that can be absent.
  const PlanPoint launch = dots[0].at, station1 = dots[1].at, station2 = dots[2].at, foot = dots[3].at;
  // Each arc runs from the ground line (towards the launch point) to the sight line
  // (towards the foot), angles counter-clockwise as seen.
  const auto seen = [](PlanPoint from, PlanPoint to) {
    // The y difference is reversed, since y grows downwards but angles count counter-clockwise.
    return std::atan2(from.y - to.y, to.x - from.x) * 180 / std::numbers::pi;
  };
  const PlanPoint stations[] = {station1, station2};
  for (std::size_t i = 0; i < 2; ++i) {
    // remainder folds the difference into -180 to 180, so directions such as -160° and 200° count
    // as equal.
    EXPECT_NEAR(std::remainder(arcs[i].start_degrees - seen(stations[i], launch), 360), 0, 1e-9) << i;
    EXPECT_NEAR(std::remainder(arcs[i].start_degrees + arcs[i].span_degrees - seen(stations[i], foot), 360), 0,
                1e-6)
        << i;
  }
  EXPECT_GT(station1.y, launch.y) << "station 1 below the launch point";
  EXPECT_NEAR(station1.x, launch.x, 1e-9);
  EXPECT_GT(station2.x, launch.x) << "station 2 to its right";
  EXPECT_NEAR(station2.y, launch.y, 1e-9);
  const std::vector<PlanCircle> circles = All<PlanCircle>(plan.drawing);
  ASSERT_EQ(circles.size(), 2u);
  for (const PlanCircle& circle : circles) {
    EXPECT_EQ(circle.stroke, Stroke::kDashed);
    // The two heights, 189.4 m and 214.0 m, do not quite agree, so the circles only come near the
    // foot and the tolerance is a share of the radius.
    EXPECT_NEAR(Distance(circle.centre, foot), circle.radius, 0.1 * circle.radius) << "closes within 10 %";
  }
  // Units per metre, taken from the 300 m line; the other distances are divided by it and must
  // come out in metres.
  const double scale = Distance(launch, station1) / 300;
  EXPECT_NEAR(Distance(launch, station2) / scale, 400, 1e-9) << "one scale both ways";
  EXPECT_NEAR(Distance(station1, foot) / scale, plan.check.sighting->d1, 1e-6);
  EXPECT_NEAR(Distance(station2, foot) / scale, plan.check.sighting->d2, 1e-6);
}

TEST(DrawPlan, LabelsNameThePointsAndTheirHeights) {
  const std::vector<PlanLabel> labels = All<PlanLabel>(PlanOf({"300", "400", "30", "20", "40", "35"}).drawing);
  for (const char* text : {"発射点", "観測点1", "h1 189.4 m", "観測点2", "h2 214.0 m", "足", "θ1", "θ2"})
    EXPECT_NE(LabelStarting(labels, text), nullptr) << text;
  EXPECT_EQ(LabelStarting(labels, "h1")->ink, Ink::kHeight);
  const PlanLabel& name = *LabelStarting(labels, "観測点2");
  const PlanLabel& figure = *LabelStarting(labels, "h2");
  EXPECT_EQ(name.anchor, figure.anchor) << "one block, aligned";
  EXPECT_DOUBLE_EQ(figure.at.y - name.at.y, kTextHeight) << "the height right under the name";
  // A default check holds no heights, so the label stays and shows a dash.
  const TAltitudeInput input{300, 400, 0.5, 0.3, 0.7, 0.6};
  const std::vector<PlanLabel> english =
      All<PlanLabel>(DrawPlan(input, TMeasurementCheck{}, kSide, kSide, kTextHeight, Language::kEnglish));
  EXPECT_NE(LabelStarting(english, "station 1"), nullptr);
  EXPECT_NE(LabelStarting(english, "h1 —"), nullptr) << "no check, no figure";
}

// Without a foot there is no foot point; a foot behind a station is reached by a dotted line.
TEST(DrawPlan, WhatTheCheckCouldNotFindIsNotDrawn) {
  // 45 + 45 makes both sight lines one line, which has no single crossing point.
  const Plan parallel = PlanOf({"100", "100", "45", "45", "45", "45"});
  EXPECT_EQ(All<PlanDot>(parallel.drawing).size(), 3u);
  EXPECT_EQ(LabelStarting(All<PlanLabel>(parallel.drawing), "足"), nullptr);
  // At 150° each line of sight leans away from the launch point, so the two meet only when
  // extended back behind the stations.
  const Plan behind = PlanOf({"300", "400", "150", "150", "40", "35"});
  int dotted = 0;
  for (const PlanLine& line : All<PlanLine>(behind.drawing)) dotted += line.stroke == Stroke::kDotted;
  EXPECT_EQ(dotted, 2) << "both stations look away from the foot";
}

}  // namespace
}  // namespace tsubasami::present
