#include "present/label_box.h"

#include <string_view>

#include "present/plan_drawing.h"

namespace tsubasami::present {
namespace {

// Advances in text heights, each at or above the widest of the fonts the faces draw in.
constexpr double kNarrow = 0.36;  // space . , : ; ' | ! i l
constexpr double kLatin = 0.62;   // digits and most letters
constexpr double kWide = 0.92;    // m w M W and the capitals
constexpr double kSymbol = 0.96;  // Greek, °, ±, × (full width in Japanese fonts)
constexpr double kFullWidth = 1.0;

double AsciiAdvance(char c) {
  constexpr std::string_view narrow = " .,:;'|!il";
  constexpr std::string_view wide = "mwMW";
  if (narrow.find(c) != std::string_view::npos) return kNarrow;
  if (wide.find(c) != std::string_view::npos || (c >= 'A' && c <= 'Z')) return kWide;
  return kLatin;
}

// The length of the UTF-8 sequence its lead byte starts (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

double EstimatedTextWidth(std::string_view utf8, double text_height) {
  double width = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = SequenceLength(lead);
    if (length == 1)
      width += AsciiAdvance(utf8[at]);
    else
      width += length == 2 ? kSymbol : kFullWidth;  // two bytes: below U+0800 (Greek, °, ±, ×)
    at += length;
  }
  return width * text_height;
}

Box BoxOf(const PlanLabel& label, double text_height) {
  const double width = EstimatedTextWidth(label.text, text_height);
  const double top =
      label.anchor == Anchor::kCentre ? label.at.y - text_height / 2 : label.at.y - kAscentShare * text_height;
  double left = label.at.x;
  if (label.anchor == Anchor::kBaselineEnd) left -= width;
  if (label.anchor == Anchor::kCentre) left -= width / 2;
  return {left, top, left + width, top + text_height};
}

}  // namespace tsubasami::present
