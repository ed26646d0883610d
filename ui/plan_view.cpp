/*
 * Paints the plan of the last measurement given. SetMeasurement stores it and asks for a repaint;
 * paintEvent then has present::DrawPlan lay the shapes out for the widget's current size and hands
 * them one by one to TShapePainter, which has an overload for each kind of shape. No drawing is
 * kept between paints, so a resized widget gets a fresh layout.
 */
#include "ui/plan_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "present/check_texts.h"
#include "present/plan_drawing.h"
#include "ui/window_language.h"

namespace tsubasami {
namespace {

using present::PlanPoint;

QPointF Picture(PlanPoint p) { return {p.x, p.y}; }

QColor Colour(present::Ink ink) { return QColor(ShownText(present::InkColour(ink))); }

Qt::PenStyle PenStyle(present::Stroke stroke) {
  switch (stroke) {
    case present::Stroke::kDashed: return Qt::DashLine;
    case present::Stroke::kDotted: return Qt::DotLine;
    case present::Stroke::kSolid: break;
  }
  return Qt::SolidLine;
}

// Paints each shape of the plan as the page writes it in SVG.
class TShapePainter {
 public:
  explicit TShapePainter(QPainter& painter) : p_(painter) {}

  void operator()(const present::PlanLine& line) {
    p_.setPen(QPen(Colour(line.ink), line.width, PenStyle(line.stroke)));
    p_.drawLine(Picture(line.from), Picture(line.to));
  }
  void operator()(const present::PlanPolyline& polyline) {
    p_.setPen(QPen(Colour(polyline.ink), polyline.width));
    QPolygonF points;
    for (const PlanPoint point : polyline.points) points.append(Picture(point));
    p_.drawPolyline(points);
  }
  void operator()(const present::PlanCircle& circle) {
    p_.setPen(QPen(Colour(circle.ink), circle.width, PenStyle(circle.stroke)));
    // drawEllipse fills with the current brush, which would cover the shapes already painted
    // inside the circle.
    p_.setBrush(Qt::NoBrush);
    p_.drawEllipse(Picture(circle.centre), circle.radius, circle.radius);
  }
  void operator()(const present::PlanArc& arc) {
    p_.setPen(QPen(Colour(arc.ink), arc.width));
    // drawArc takes the box around the full circle, and its angles in sixteenths of a degree: 45°
    // is passed as 720. Positive spans run counter-clockwise from three o'clock.
    const QPointF corner = Picture(arc.centre) - QPointF(arc.radius, arc.radius);
    p_.drawArc(QRectF(corner, QSizeF(2 * arc.radius, 2 * arc.radius)),
               static_cast<int>(std::lround(arc.start_degrees * 16)),
               static_cast<int>(std::lround(arc.span_degrees * 16)));
  }
  void operator()(const present::PlanDot& dot) {
    p_.setPen(QPen(Colour(present::Ink::kPoint), 1.5));
    // A hollow dot is filled with white, not left unfilled, so that lines painted earlier do not
    // show through it.
    p_.setBrush(dot.filled ? QBrush(Colour(present::Ink::kPoint)) : QBrush(Qt::white));
    p_.drawEllipse(Picture(dot.at), dot.radius, dot.radius);
    p_.setBrush(Qt::NoBrush);
  }
  void operator()(const present::PlanLabel& label) {
    p_.setPen(Colour(label.ink));
    const QString text = ShownText(label.text);
    const QPointF at = Picture(label.at);
    switch (label.anchor) {
      case present::Anchor::kBaselineStart: p_.drawText(at, text); break;
      case present::Anchor::kBaselineEnd:
        // drawText starts at the given point, so a label that must end there is moved left by its
        // own width.
        p_.drawText(at - QPointF(p_.fontMetrics().horizontalAdvance(text), 0), text);
        break;
      case present::Anchor::kCentre: {
        const QFontMetricsF metrics(p_.font());
        // The baseline lies below the centre by half of ascent less descent: with 12 and 4 it is 4
        // lower, and the text reaches from 8 above the centre to 8 below.
        const QPointF baseline(-metrics.horizontalAdvance(text) / 2, (metrics.ascent() - metrics.descent()) / 2);
        p_.drawText(at + baseline, text);
        break;
      }
    }
  }

 private:
  QPainter& p_;
};

}  // namespace

TPlanView::TPlanView(QWidget* parent) : QWidget(parent) {
  setAccessibleName(ShownText(present::FrameTexts(kWindowLanguage).plan_name));
}

void TPlanView::SetMeasurement(const TAltitudeInput& input, const TMeasurementCheck& check) {
  // Both values are copied, so the caller may change its own afterwards. update() only queues the
  // paint.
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
  // Before the first SetMeasurement the widget is a plain white area.
  if (!shown_) return;
  painter.setRenderHint(QPainter::Antialiasing);
  const double m = fontMetrics().height();
  const present::PlanDrawing drawing =
      present::DrawPlan(shown_->input, shown_->check, width(), height(), m, kWindowLanguage);
  TShapePainter paint(painter);
  // The order of the list is the stacking order: later shapes cover earlier ones.
  for (const present::PlanShape& shape : drawing.shapes) std::visit(paint, shape);
}

}  // namespace tsubasami
