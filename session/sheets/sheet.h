// The printable sheets of a session, described once for every face: pages of A4 with
// positioned text runs, lines and boxes, in millimetres from the page's top left corner.
// The tool writes them as PDF (cli/), the window and the page draw the same pages; a
// renderer only places what is here.
//
// - A text run fills its box: aligned left, centred or right, vertically centred, in
//   the size given (points), bold or not. The layout has already shrunk or cut it
//   ("…") so that its estimated width (EstimatedTextWidthMm) fits; a renderer whose
//   font is wider than the estimate scales the run down to its box, never past it.
// - Lines and box outlines are black, `line_width` mm wide; a shaded box is filled in
//   light grey first, under everything on the page.
// - Japanese pages use a font with Japanese glyphs (IPA P Gothic where it is installed).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tsubasami::session {

inline constexpr double kPageWidthMm = 210.0;
inline constexpr double kPageHeightMm = 297.0;
inline constexpr double kPageMarginMm = 12.0;

enum class Align { kLeft, kCenter, kRight };

struct SheetText {
  double x = 0, y = 0, width = 0, height = 0;  // the box, mm
  std::string text = {};                       // UTF-8, one line
  double size_pt = 10;
  bool bold = false;
  Align align = Align::kLeft;
};

struct SheetLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double line_width = 0.2;
};

struct SheetBox {
  double x = 0, y = 0, width = 0, height = 0;
  double line_width = 0.2;  // 0: no outline
  bool shaded = false;
};

enum class SheetKind {
  kStationForm,   // a blank form for a station's reader in the field
  kTangentTable,  // the baseline's tangents and heights, for the field
  kFlightRecord,  // records of flights, to be signed
  kStandings,     // the standings and team totals
};

struct SheetPage {
  SheetKind kind = SheetKind::kFlightRecord;
  std::vector<SheetText> texts = {};
  std::vector<SheetLine> lines = {};
  std::vector<SheetBox> boxes = {};
  std::vector<std::size_t> flights = {};  // kFlightRecord: the session's flights recorded here
};

// A run's width in millimetres as the layout estimates it: 1 em for a character beyond
// ASCII (kana, kanji, full-width forms, Greek as Japanese fonts draw it), 0.78 em for an
// ASCII capital and the wide signs, 0.62 em for any other ASCII character; 1 pt is
// 25.4/72 mm. Wider than IPA P Gothic draws every character it was measured on.
double EstimatedTextWidthMm(std::string_view text, double size_pt);

}  // namespace tsubasami::session
