// Building the sheets' pages: text fitted to its box, cells, tables, and the running
// page with its cursor, as the sheet kinds lay themselves out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/sheets/sheet.h"

namespace tsubasami::session {

inline constexpr double kContentTopMm = kPageMarginMm;
inline constexpr double kContentBottomMm = kPageHeightMm - kPageMarginMm - 6.0;  // the footer below
inline constexpr double kContentWidthMm = kPageWidthMm - 2 * kPageMarginMm;
inline constexpr double kSmallestTextPt = 5.0;

// `text` in `size_pt`, or smaller down to kSmallestTextPt, or cut with "…" there, so that
// its estimated width is at most `width` mm.
SheetText FittedText(double x, double y, double width, double height, std::string_view text, double size_pt,
                     bool bold = false, Align align = Align::kLeft);

struct Column {
  std::string title;
  double width = 0;
  Align align = Align::kLeft;
};

class PageMaker {
 public:
  explicit PageMaker(SheetKind kind) : kind_(kind) {}

  // Starts a page; the cursor goes to the top of its content.
  SheetPage& NewPage();
  SheetPage& Page() { return pages_.back(); }
  bool HasPage() const { return !pages_.empty(); }
  double y = kContentTopMm;
  // Whether `height` mm more fit below the cursor.
  bool Fits(double height) const { return !pages_.empty() && y + height <= kContentBottomMm; }

  void Text(double x, double y, double width, double height, std::string_view text, double size_pt,
            bool bold = false, Align align = Align::kLeft);
  // A box with the text inside it, 1 mm from the sides.
  void Cell(double x, double y, double width, double height, std::string_view text, double size_pt,
            Align align = Align::kLeft, bool shaded = false, bool bold = false);
  // A box with a small label in its top left corner and the value below it.
  void LabelledCell(double x, double y, double width, double height, std::string_view label,
                    std::string_view value, double value_pt = 10);
  void Line(double x1, double y1, double x2, double y2, double width = 0.2);
  // One row of cells across the columns from the page's left margin, at the cursor.
  void Row(const std::vector<Column>& columns, const std::vector<std::string>& cells, double height,
           double size_pt, bool header = false);

  std::vector<SheetPage> Take() { return std::move(pages_); }

 private:
  SheetKind kind_;
  std::vector<SheetPage> pages_;
};

}  // namespace tsubasami::session
