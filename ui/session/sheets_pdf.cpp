/*
 * Draws sheet descriptions, given in millimetres and points, into a PDF held in memory and then
 * writes it to disk in one step. Each page becomes one A4 page: its boxes and lines first, its
 * text on top. Millimetres become device dots through one shared factor, so figures and text line
 * up.
 */
#include "ui/session/sheets_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "ui/session/session_files.h"
#include "ui/window_language.h"

namespace tsubasami {
namespace {

constexpr int kDotsPerInch = 1200;
// About 47.24 dots a millimetre, so the 210 mm width of A4 is about 9921 dots.
constexpr double kDotsPerMillimetre = kDotsPerInch / 25.4;
const QColor kShade = QColor::fromRgbF(0.88f, 0.88f, 0.88f);  // as the tool shades them;

QRectF Dots(double x, double y, double width, double height) {
  return {x * kDotsPerMillimetre, y * kDotsPerMillimetre, width * kDotsPerMillimetre, height * kDotsPerMillimetre};
}

QPen LinePen(double widthMm) {
  QPen pen(Qt::black, widthMm * kDotsPerMillimetre);
  // A flat cap ends the line exactly at its end points; Qt's default square cap would add half the
  // line width at each end.
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

void DrawFigures(QPainter& painter, const session::SheetPage& page) {
  // All shading goes down before any outline, so one box's shade cannot cover its neighbour's
  // border.
  for (const session::SheetBox& box : page.boxes)
    if (box.shaded) painter.fillRect(Dots(box.x, box.y, box.width, box.height), kShade);
  painter.setBrush(Qt::NoBrush);
  for (const session::SheetBox& box : page.boxes) {
    // A pen of width 0 would still draw a hairline in Qt, so a box without an outline is skipped.
    if (box.line_width <= 0) continue;
    painter.setPen(LinePen(box.line_width));
    painter.drawRect(Dots(box.x, box.y, box.width, box.height));
  }
  for (const session::SheetLine& line : page.lines) {
    painter.setPen(LinePen(line.line_width));
    painter.drawLine(QPointF(line.x1, line.y1) * kDotsPerMillimetre,
                     QPointF(line.x2, line.y2) * kDotsPerMillimetre);
  }
}

void DrawText(QPainter& painter, const session::SheetText& run) {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPointSizeF(run.size_pt);
  font.setBold(run.bold);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QString text = ShownText(run.text);
  // Measured for the PDF device, so the widths are in the same dots as the box.
  const QFontMetricsF metrics(font, painter.device());
  const QRectF box = Dots(run.x, run.y, run.width, run.height);
  const double width = metrics.horizontalAdvance(text);
  // Shrinks text that is too wide and never enlarges: 30 mm of text in a 20 mm box gets 2/3. Empty
  // text has width 0 and keeps 1.0, with no division by zero.
  const double scale = width > box.width() ? box.width() / width : 1.0;
  double x = box.x();
  if (run.align == session::Align::kCenter) x += (box.width() - width * scale) / 2;
  if (run.align == session::Align::kRight) x += box.width() - width * scale;
  // Centres the text's height on the box. With ascent 88 and descent 12 the baseline lies 38 below
  // the centre, so the text reaches 50 up and 50 down.
  const double baseline = box.center().y() + (metrics.ascent() - metrics.descent()) * scale / 2;
  painter.save();
  painter.translate(x, baseline);
  painter.scale(scale, scale);
  painter.drawText(QPointF(0, 0), text);
  painter.restore();
}

}  // namespace

QString WriteSheetsPdf(std::span<const session::SheetPage> pages, const QString& path, const QString& title) {
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setResolution(kDotsPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tsubasami"));
    // Without margins, sheet coordinates count from the paper's edge.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // The writer starts with a page open, so a new one is needed only between sheets.
      if (i > 0) writer.newPage();
      DrawFigures(painter, pages[i]);
      for (const session::SheetText& run : pages[i].texts) DrawText(painter, run);
    }
  }
  // Read only after the block above has ended: destroying the painter and then the writer
  // completes the PDF in the buffer.
  const QByteArray& bytes = pdf.data();
  return WriteAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace tsubasami
