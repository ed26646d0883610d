/*
 * Refits a form's direct children and its client area from the design's text height to that of the
 * font in use. ScaleToFont scales each control's edges, then lets labels, edit boxes and images
 * take the size their content needs, and last grows the client area to hold them all. That final
 * step reads the geometry the earlier ones leave, so it must come after the loop.
 */
#include "ui/form_scaling.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QWidget>
#include <cstdlib>

#include "ui/image.h"

namespace tsubasami {
namespace {

// The space a control keeps from the right and bottom edges of the client area, at the
// design's text height.
constexpr int kDesignEdgeMargin = 12;

// Edges are scaled instead of sizes, so controls that share an edge still share it after rounding.
// At 15/13, left 10 and width 5 give edges 12 and 17, width 5, where scaling the width alone would
// give 6.
QRect ScaleEdges(const QRect& r, int numerator, int denominator) {
  const int left = MulDivRound(r.left(), numerator, denominator);
  const int top = MulDivRound(r.top(), numerator, denominator);
  const int right = MulDivRound(r.left() + r.width(), numerator, denominator);
  const int bottom = MulDivRound(r.top() + r.height(), numerator, denominator);
  return QRect(left, top, right - left, bottom - top);
}

// Sizes that follow content: caption extent, text height plus padding, picture size.
void SettleContentSize(QWidget& control, int designHeight, int measured, int designText) {
  if (auto* label = qobject_cast<QLabel*>(&control)) {
    label->resize(label->sizeHint());
  } else if (qobject_cast<QLineEdit*>(&control)) {
    // The padding around the text is kept unscaled: a box designed 20 high for text of 13 becomes
    // 22 high for text of 15.
    control.resize(control.width(), measured + (designHeight - designText));
  } else if (auto* image = qobject_cast<TImage*>(&control)) {
    image->resize(image->NaturalSize());
  }
}

QSize HoldEveryControl(const QWidget& form, QSize client, int margin) {
  for (const QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect r = control->geometry();
    // The client area only ever grows here. Left plus width is used because QRect::right() is one
    // less.
    client = client.expandedTo(QSize(r.left() + r.width() + margin, r.top() + r.height() + margin));
  }
  return client;
}

}  // namespace

int MulDivRound(int value, int numerator, int denominator) {
  // The product of two ints fits in 64 bits, so it cannot overflow; the denominator must not be
  // zero.
  const long long product = static_cast<long long>(value) * numerator;
  const long long quotient = product / denominator;
  const long long remainder = product % denominator;
  // Exact halves go away from zero: compare twice the remainder with the divisor.
  if (2 * std::llabs(remainder) < std::llabs(denominator)) return static_cast<int>(quotient);
  // The sign is taken from the operands because a quotient of 0 has lost it: -1 * 1 / 2 must give
  // -1.
  const bool negative = (product < 0) != (denominator < 0);
  return static_cast<int>(negative ? quotient - 1 : quotient + 1);
}

int MeasuredTextHeight(const QWidget& form) { return QFontMetrics(form.font()).height(); }

QSize ScaleToFont(QWidget& form, QSize designClient, int designTextHeight) {
  const int measured = MeasuredTextHeight(form);
  QSize client = designClient;
  if (measured != designTextHeight) {
    client = QSize(MulDivRound(designClient.width(), measured, designTextHeight),
                   MulDivRound(designClient.height(), measured, designTextHeight));
  }
  for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Read before setGeometry changes it, since the padding is worked out from the design height.
    const int designHeight = control->height();
    if (measured != designTextHeight)
      control->setGeometry(ScaleEdges(control->geometry(), measured, designTextHeight));
    SettleContentSize(*control, designHeight, measured, designTextHeight);
  }
  return HoldEveryControl(form, client, MulDivRound(kDesignEdgeMargin, measured, designTextHeight));
}

}  // namespace tsubasami
