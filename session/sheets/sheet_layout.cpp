/*
 * Turns text and table rows into positioned runs, boxes and lines on a list of pages. Widths are
 * estimated from UTF-8 lead bytes, not from font metrics, and FittedText uses that estimate to
 * shrink or cut a run before it is stored. PageMaker draws on the last page of its list, so
 * NewPage must come before the first drawing call. Within the class only NewPage and Row move the
 * cursor; after the other calls the caller advances y.
 */
#include "session/sheets/sheet_layout.h"

#include <algorithm>

namespace tsubasami::session {
namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72.0;
constexpr double kCellInsetMm = 1.0;
constexpr std::string_view kEllipsis = "…";

// A stray continuation byte (0x80 to 0xBF) counts as one byte, so the loops over text move forward
// even on malformed UTF-8.
std::size_t CharacterLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return lead >= 0xC0 ? 2 : 1;
}

double Ems(unsigned char lead) {
  if (lead >= 0x80) return 1.0;
  if ((lead >= 'A' && lead <= 'Z') || lead == '@' || lead == '%' || lead == '&' || lead == 'm' || lead == 'w')
    return 0.78;
  return 0.62;
}

// The longest start of `text`, whole characters, whose width with "…" fits.
std::string CutToFit(std::string_view text, double width, double size_pt) {
  std::string kept;
  for (std::size_t i = 0; i < text.size();) {
    // Text may end in the middle of a character; the length is held to what remains, so i stops
    // exactly at the end.
    const std::size_t length = std::min(CharacterLength(static_cast<unsigned char>(text[i])), text.size() - i);
    const std::string next = kept + std::string(text.substr(i, length));
    // The ellipsis is measured with every trial, so a kept character never takes its room. If not
    // even the first character fits, "…" alone is returned.
    if (EstimatedTextWidthMm(next + std::string(kEllipsis), size_pt) > width) break;
    kept = next;
    i += length;
  }
  return kept + std::string(kEllipsis);
}

}  // namespace

double EstimatedTextWidthMm(std::string_view text, double size_pt) {
  double ems = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    ems += Ems(lead);
    i += CharacterLength(lead);
  }
  return ems * size_pt * kMillimetresPerPoint;
}

SheetText FittedText(double x, double y, double width, double height, std::string_view text, double size_pt,
                     bool bold, Align align) {
  SheetText run{x, y, width, height, std::string(text), size_pt, bold, align};
  // The text's height must fit too: a line is about 1.2 of its size.
  run.size_pt = std::min(size_pt, height / (1.2 * kMillimetresPerPoint));
  const double estimated = EstimatedTextWidthMm(text, run.size_pt);
  if (estimated <= width) return run;
  // The estimate is linear in the size, so one division gives the size that just fits: 10 pt text
  // estimated at 60 mm in a 50 mm box becomes about 8.3 pt.
  run.size_pt = run.size_pt * width / estimated;
  if (run.size_pt >= kSmallestTextPt) return run;
  run.size_pt = kSmallestTextPt;
  run.text = CutToFit(text, width, kSmallestTextPt);
  return run;
}

SheetPage& PageMaker::NewPage() {
  // Growing the vector may move its pages, so a reference from an earlier NewPage or Page must not
  // be used after this.
  pages_.push_back({.kind = kind_});
  y = kContentTopMm;
  return pages_.back();
}

void PageMaker::Text(double x, double text_y, double width, double height, std::string_view text, double size_pt,
                     bool bold, Align align) {
  if (text.empty()) return;
  Page().texts.push_back(FittedText(x, text_y, width, height, text, size_pt, bold, align));
}

void PageMaker::Cell(double x, double cell_y, double width, double height, std::string_view text, double size_pt,
                     Align align, bool shaded, bool bold) {
  Page().boxes.push_back({x, cell_y, width, height, 0.2, shaded});
  Text(x + kCellInsetMm, cell_y, width - 2 * kCellInsetMm, height, text, size_pt, bold, align);
}

void PageMaker::LabelledCell(double x, double cell_y, double width, double height, std::string_view label,
                             std::string_view value, double value_pt) {
  constexpr double kLabelHeightMm = 3.2;
  Page().boxes.push_back({x, cell_y, width, height, 0.2, false});
  Text(x + kCellInsetMm, cell_y + 0.3, width - 2 * kCellInsetMm, kLabelHeightMm, label, 6.5);
  Text(x + kCellInsetMm, cell_y + 0.3 + kLabelHeightMm, width - 2 * kCellInsetMm, height - kLabelHeightMm - 0.6,
       value, value_pt);
}

void PageMaker::Line(double x1, double y1, double x2, double y2, double width) {
  Page().lines.push_back({x1, y1, x2, y2, width});
}

void PageMaker::Row(const std::vector<Column>& columns, const std::vector<std::string>& cells, double height,
                    double size_pt, bool header) {
  double x = kPageMarginMm;
  // Missing cells are drawn as empty boxes and surplus ones are ignored. A header row takes its
  // text from the column titles, so callers pass no cells for it.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string_view text = header             ? std::string_view(columns[i].title)
                                  : i < cells.size() ? std::string_view(cells[i])
                                                     : std::string_view();
    Cell(x, y, columns[i].width, height, text, size_pt, header ? Align::kCenter : columns[i].align, header,
         header);
    x += columns[i].width;
  }
  y += height;
}

}  // namespace tsubasami::session
