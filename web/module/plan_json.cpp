/*
 * Turns a drawn plan into JSON, one object per shape, in drawing order. PlanJson visits each shape
 * with ShapeJson, whose overload for that type starts from Shape, adds the geometry and returns
 * the finished text. Nothing is scaled or moved here; the numbers go through as the drawing has
 * them.
 */
#include "web/module/plan_json.h"

#include "web/module/json_text.h"

namespace tsubasami::web {
namespace {

using present::PlanPoint;

std::string_view StrokeName(present::Stroke stroke) {
  switch (stroke) {
    case present::Stroke::kDashed: return "dashed";
    case present::Stroke::kDotted: return "dotted";
    // Leaves the switch rather than returning, so a value outside the enumeration also gives
    // "solid" and the function has a result on each path.
    case present::Stroke::kSolid: break;
  }
  return "solid";
}

// The results are values that SVG's text-anchor takes, so the page can use them as they are.
std::string_view AnchorName(present::Anchor anchor) {
  switch (anchor) {
    case present::Anchor::kBaselineEnd: return "end";
    case present::Anchor::kCentre: return "middle";
    case present::Anchor::kBaselineStart: break;
  }
  return "start";
}

std::string PointJson(PlanPoint p) {
  JsonArray json;
  json.Number(p.x);
  json.Number(p.y);
  return json.Text();
}

// Starts a shape with the two members that each kind has; the caller adds the rest and calls
// Text().
JsonObject Shape(std::string_view kind, present::Ink ink) {
  JsonObject json;
  json.String("kind", kind);
  json.String("ink", present::InkColour(ink));
  return json;
}

void Centre(JsonObject& json, PlanPoint centre, double radius) {
  json.Number("cx", centre.x);
  json.Number("cy", centre.y);
  json.Number("r", radius);
}

// std::visit picks the overload by the type the shape holds, so a new type of shape in the plan
// needs its own overload here.
struct ShapeJson {
  std::string operator()(const present::PlanLine& line) const {
    JsonObject json = Shape("line", line.ink);
    json.Number("x1", line.from.x);
    json.Number("y1", line.from.y);
    json.Number("x2", line.to.x);
    json.Number("y2", line.to.y);
    json.Number("width", line.width);
    json.String("stroke", StrokeName(line.stroke));
    return json.Text();
  }
  std::string operator()(const present::PlanPolyline& polyline) const {
    JsonObject json = Shape("polyline", polyline.ink);
    JsonArray points;
    // Each point is a nested array, so (1, 2) and (3, 4) become [[1,2],[3,4]].
    for (const PlanPoint p : polyline.points) points.Raw(PointJson(p));
    json.Raw("points", points.Text());
    json.Number("width", polyline.width);
    return json.Text();
  }
  std::string operator()(const present::PlanCircle& circle) const {
    JsonObject json = Shape("circle", circle.ink);
    Centre(json, circle.centre, circle.radius);
    json.Number("width", circle.width);
    json.String("stroke", StrokeName(circle.stroke));
    return json.Text();
  }
  std::string operator()(const present::PlanArc& arc) const {
    JsonObject json = Shape("arc", arc.ink);
    Centre(json, arc.centre, arc.radius);
    json.Number("start", arc.start_degrees);
    json.Number("span", arc.span_degrees);
    json.Number("width", arc.width);
    return json.Text();
  }
  std::string operator()(const present::PlanDot& dot) const {
    // A dot is written with the kPoint ink whether filled or not; the "filled" member alone tells
    // the two apart.
    JsonObject json = Shape("dot", present::Ink::kPoint);
    Centre(json, dot.at, dot.radius);
    json.Bool("filled", dot.filled);
    return json.Text();
  }
  std::string operator()(const present::PlanLabel& label) const {
    JsonObject json = Shape("label", label.ink);
    json.Number("x", label.at.x);
    json.Number("y", label.at.y);
    json.String("text", label.text);
    json.String("anchor", AnchorName(label.anchor));
    return json.Text();
  }
};

}  // namespace

std::string PlanJson(const present::PlanDrawing& drawing) {
  JsonArray shapes;
  for (const present::PlanShape& shape : drawing.shapes) shapes.Raw(std::visit(ShapeJson{}, shape));
  JsonObject json;
  json.Number("width", drawing.width);
  json.Number("height", drawing.height);
  json.Raw("shapes", shapes.Text());
  return json.Text();
}

}  // namespace tsubasami::web
