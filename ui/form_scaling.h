// Fitting a window's design to the font that is really drawn.
//
// The layout was drawn for a text height H. When the window font measures M != H
// (another font drawn in place of the designed one), every control's edges and the
// client size are multiplied by M / H, rounded halves away from zero; then the sizes
// that follow content prevail: a label fits its caption, an edit box is M plus the
// design's padding high, a picture keeps its own size. The client area grows where a
// control would otherwise be clipped. The screen position is never scaled.
#pragma once

#include <QSize>

class QWidget;

namespace tsubasami {

// value * numerator / denominator, rounded halves away from zero.
//   MulDivRound(60, 17, 13) -> 78      MulDivRound(13, 3, 2) -> 20
//   MulDivRound(-3, 1, 2) -> -2
int MulDivRound(int value, int numerator, int denominator);

// The text height M of the form's font.
int MeasuredTextHeight(const QWidget& form);

// Scales the controls of `form` (its direct children) and returns the client size to
// use; with M == designTextHeight only the content sizes are settled.
QSize ScaleToFont(QWidget& form, QSize designClient, int designTextHeight);

}  // namespace tsubasami
