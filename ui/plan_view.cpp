#include "ui/plan_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/measurement_check_texts.h"
#include "ui/plan_frame.h"

namespace tsubasami {
namespace {

const QColor kThetaColour(0, 0, 255);   // the θ angles, blue as in the diagram
const QColor kHeightColour(255, 0, 0);  // what the elevations give, red as in the diagram
const QColor kGroundColour(128, 128, 128);
const QColor kRangeColour(240, 150, 150);

// The measurement in plan coordinates (x along the first line, y along the second).
struct TScene {
  QPointF station1, station2;
  QPointF direction1, direction2;  // unit vectors of the sight lines
  double reach1 = 0, reach2 = 0;   // how far each sight line is drawn
  std::optional<QPointF> foot;
  std::optional<double> range1, range2;  // h·cot φ: the foot's distance the answer implies
};

std::optional<double> Range(const TMeasurementCheck& check, double elevation) {
  if (!check.height) return std::nullopt;
  const double range = *check.height / std::tan(elevation);
  if (!(range > 0) || !std::isfinite(range)) return std::nullopt;
  return range;
}

TScene MakeScene(const TAltitudeInput& in, const TMeasurementCheck& check) {
  TScene scene;
  scene.station1 = {in.L1, 0};
  scene.station2 = {0, in.L2};
  scene.direction1 = {-std::cos(in.T1), std::sin(in.T1)};
  scene.direction2 = {std::sin(in.T2), -std::cos(in.T2)};
  const double span = std::max({std::fabs(in.L1), std::fabs(in.L2), 1.0});
  scene.reach1 = scene.reach2 = 1.5 * span;
  if (check.sighting) {
    scene.foot = QPointF(check.sighting->foot.x, check.sighting->foot.y);
    scene.reach1 = std::max(check.sighting->d1, 0.0) + 0.25 * span;
    scene.reach2 = std::max(check.sighting->d2, 0.0) + 0.25 * span;
  }
  scene.range1 = Range(check, in.P1);
  scene.range2 = Range(check, in.P2);
  return scene;
}

QList<QPointF> FramePoints(const TScene& s) {
  QList<QPointF> points{
      {0, 0}, s.station1, s.station2, s.station1 + s.direction1 * s.reach1, s.station2 + s.direction2 * s.reach2};
  if (s.foot) points.append(*s.foot);
  return points;
}

// The angle of a picture direction as QPainter counts it: degrees, counter-clockwise.
double PainterAngle(const QPointF& v) { return std::atan2(-v.y(), v.x()) * 180 / std::numbers::pi; }

class TPlanPainter {
 public:
  TPlanPainter(QPainter& painter, const TScene& scene, const TPlanFrame& frame, double textHeight)
      : p_(painter), s_(scene), f_(frame), m_(textHeight) {}

  void DrawGround(const QRectF& area);
  void DrawRanges();
  void DrawSightLine(const QPointF& station, const QPointF& direction, double reach);
  void DrawTheta(const QPointF& station, const QPointF& direction, const QString& name);
  void DrawPoint(const QPointF& plan, bool filled);
  // Lines of text beside a plan point, `shift` in text heights; right-aligned to the
  // point plus shift when `leftOf`.
  void DrawLabel(const QPointF& plan, const QStringList& lines, const QPointF& shift, bool leftOf);
  void DrawScaleBar(const QRectF& area);

 private:
  QPointF At(const QPointF& plan) const { return f_.ToPicture(plan); }
  QPainter& p_;
  const TScene& s_;
  const TPlanFrame& f_;
  double m_;
};

void TPlanPainter::DrawGround(const QRectF& area) {
  const QPointF o = At({0, 0});
  p_.setPen(QPen(kGroundColour, 1));
  p_.drawLine(QPointF(area.left(), o.y()), QPointF(area.right(), o.y()));
  p_.drawLine(QPointF(o.x(), area.top()), QPointF(o.x(), area.bottom()));
  const double mark = 0.6 * m_;  // the right angle, on the inner side
  p_.drawPolyline(QPolygonF{o + QPointF(mark, 0), o + QPointF(mark, mark), o + QPointF(0, mark)});
}

void TPlanPainter::DrawRanges() {
  p_.setPen(QPen(kRangeColour, 1, Qt::DashLine));
  p_.setBrush(Qt::NoBrush);
  const double ppm = f_.PixelsPerMetre();
  if (s_.range1) p_.drawEllipse(At(s_.station1), *s_.range1 * ppm, *s_.range1 * ppm);
  if (s_.range2) p_.drawEllipse(At(s_.station2), *s_.range2 * ppm, *s_.range2 * ppm);
}

void TPlanPainter::DrawSightLine(const QPointF& station, const QPointF& direction, double reach) {
  p_.setPen(QPen(Qt::black, 1.5));
  p_.drawLine(At(station), At(station + direction * reach));
  if (s_.foot && QPointF::dotProduct(*s_.foot - station, direction) < 0) {
    p_.setPen(QPen(Qt::black, 1, Qt::DotLine));  // the lines meet behind the station
    p_.drawLine(At(station), At(*s_.foot));
  }
}

void TPlanPainter::DrawTheta(const QPointF& station, const QPointF& direction, const QString& name) {
  const QPointF centre = At(station);
  const double from = PainterAngle(At({0, 0}) - centre);
  double span = PainterAngle(At(station + direction) - centre) - from;
  span = std::remainder(span, 360.0);
  const double radius = 2.2 * m_;
  p_.setPen(QPen(kThetaColour, 1.5));
  p_.drawArc(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)),
             static_cast<int>(std::lround(from * 16)), static_cast<int>(std::lround(span * 16)));
  const double middle = (from + span / 2) * std::numbers::pi / 180;
  const QPointF label = centre + QPointF(std::cos(middle), -std::sin(middle)) * (radius + 1.1 * m_);
  p_.drawText(QRectF(label - QPointF(2 * m_, m_ / 2), QSizeF(4 * m_, m_)), Qt::AlignCenter, name);
}

void TPlanPainter::DrawPoint(const QPointF& plan, bool filled) {
  p_.setPen(QPen(Qt::black, 1.5));
  p_.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::white));
  p_.drawEllipse(At(plan), 0.3 * m_, 0.3 * m_);
  p_.setBrush(Qt::NoBrush);
}

void TPlanPainter::DrawLabel(const QPointF& plan, const QStringList& lines, const QPointF& shift, bool leftOf) {
  QPointF at = At(plan) + shift * m_;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    p_.setPen(i == 0 ? QColor(Qt::black) : kHeightColour);  // a station's own height in red
    const double width = p_.fontMetrics().horizontalAdvance(lines[i]);
    p_.drawText(at - QPointF(leftOf ? width : 0, 0), lines[i]);
    at += QPointF(0, m_);
  }
}

void TPlanPainter::DrawScaleBar(const QRectF& area) {
  const double metres = RoundScaleLength(0.3 * area.width() / f_.PixelsPerMetre());
  const double length = metres * f_.PixelsPerMetre();
  const QPointF left(area.left() + m_, area.bottom() - m_);
  const QPointF right = left + QPointF(length, 0);
  p_.setPen(QPen(Qt::black, 1.5));
  p_.drawLine(left, right);
  p_.drawLine(left, left - QPointF(0, 0.4 * m_));
  p_.drawLine(right, right - QPointF(0, 0.4 * m_));
  p_.drawText(right + QPointF(0.4 * m_, 0), QString::number(metres, 'g', 6) + QStringLiteral(" m"));
}

QString HeightLabel(const char* name, std::optional<double> metres) {
  return QString::fromUtf8(name) + QStringLiteral(" ") + Metres(metres);
}

}  // namespace

TPlanView::TPlanView(QWidget* parent) : QWidget(parent) { setAccessibleName(QStringLiteral("平面図")); }

void TPlanView::SetMeasurement(const TAltitudeInput& input, const TMeasurementCheck& check) {
  shown_ = TShown{input, check};
  update();
}

QSize TPlanView::sizeHint() const {
  const int side = 26 * fontMetrics().height();
  return {side, side};
}

void TPlanView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!shown_) return;
  painter.setRenderHint(QPainter::Antialiasing);
  const double m = fontMetrics().height();
  const TScene scene = MakeScene(shown_->input, shown_->check);
  const TPlanFrame frame(FramePoints(scene), QRectF(rect()), 3.5 * m);
  TPlanPainter draw(painter, scene, frame, m);
  draw.DrawGround(QRectF(rect()));
  draw.DrawRanges();
  draw.DrawSightLine(scene.station1, scene.direction1, scene.reach1);
  draw.DrawSightLine(scene.station2, scene.direction2, scene.reach2);
  draw.DrawTheta(scene.station1, scene.direction1, QStringLiteral("θ1"));
  draw.DrawTheta(scene.station2, scene.direction2, QStringLiteral("θ2"));
  const auto& sighting = shown_->check.sighting;
  const auto own = [&sighting](double TTriangulation::*h) {
    return sighting ? std::optional((*sighting).*h) : std::nullopt;
  };
  draw.DrawPoint({0, 0}, false);
  draw.DrawLabel({0, 0}, {QStringLiteral("発射点")}, {-0.6, -0.6}, true);
  draw.DrawPoint(scene.station1, true);
  draw.DrawLabel(scene.station1, {QStringLiteral("観測点1"), HeightLabel("h1", own(&TTriangulation::h1))},
                 {0.8, 1.4}, false);
  draw.DrawPoint(scene.station2, true);
  draw.DrawLabel(scene.station2, {QStringLiteral("観測点2"), HeightLabel("h2", own(&TTriangulation::h2))},
                 {-0.4, -1.7}, true);
  if (scene.foot) {
    draw.DrawPoint(*scene.foot, false);
    draw.DrawLabel(*scene.foot, {QStringLiteral("足")}, {0.6, 1.1}, false);
  }
  draw.DrawScaleBar(QRectF(rect()));
}

}  // namespace tsubasami
