// The sheets as PDF through cairo's PDF surface, the texts laid out by pango.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "batch/messages/messages.h"
#include "cli/sheets_pdf.h"

namespace tsubasami::cli {
namespace {

// An inch is 72 points or 25.4 mm, so one millimetre is about 2.835 points and a length of 210 mm
// comes to about 595.3 points.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr const char* kFontFamily = "IPAPGothic";
constexpr double kShade = 0.88;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
// A layout is a GObject, so it is released by dropping the reference its creation returned, not by
// a free function of its own.
struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct FontDeleter {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

// Later ink covers earlier ink, so all shading is laid down before any outline; otherwise the fill
// of one box could hide part of its neighbour's border. The black set after the fills also holds
// for the separate lines.
void DrawBoxes(cairo_t* cr, const session::SheetPage& page) {
  for (const session::SheetBox& box : page.boxes) {
    if (!box.shaded) continue;
    cairo_set_source_rgb(cr, kShade, kShade, kShade);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const session::SheetBox& box : page.boxes) {
    // A width of 0 or less means no outline, which leaves a shaded box as a bare fill.
    if (box.line_width <= 0) continue;
    cairo_set_line_width(cr, box.line_width);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_stroke(cr);
  }
  for (const session::SheetLine& line : page.lines) {
    cairo_set_line_width(cr, line.line_width);
    cairo_move_to(cr, line.x1, line.y1);
    cairo_line_to(cr, line.x2, line.y2);
    cairo_stroke(cr);
  }
}

// Draws one run inside its box, reusing the caller's layout, so font and text are set anew each
// time. Points are turned into millimetres for the font: 12 pt becomes about 4.23.
void DrawText(cairo_t* cr, PangoLayout* layout, const session::SheetText& run) {
  const std::unique_ptr<PangoFontDescription, FontDeleter> font(pango_font_description_new());
  pango_font_description_set_family(font.get(), kFontFamily);
  pango_font_description_set_weight(font.get(), run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // Sizes in millimetres, the units the page is drawn in.
  pango_font_description_set_absolute_size(font.get(), run.size_pt / kPointsPerMillimetre * PANGO_SCALE);
  pango_layout_set_font_description(layout, font.get());
  pango_layout_set_text(layout, run.text.c_str(), static_cast<int>(run.text.size()));
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  // Pango measures in units of 1/PANGO_SCALE. As the font size was given in millimetres, the
  // quotient is in millimetres too and compares directly with the box.
  const double width = static_cast<double>(logical.width) / PANGO_SCALE;
  const double height = static_cast<double>(logical.height) / PANGO_SCALE;
  // Text is only ever shrunk: 50 mm of text in a 40 mm box gives 0.8 and is drawn 40 mm wide,
  // while 30 mm of text stays at 1.0.
  const double scale = width > run.width ? run.width / width : 1.0;
  const double drawn = width * scale;
  double x = run.x;
  if (run.align == session::Align::kCenter) x += (run.width - drawn) / 2;
  if (run.align == session::Align::kRight) x += run.width - drawn;
  cairo_save(cr);
  // The move comes before the scaling, so the offset stays in page millimetres. The height is
  // scaled in the sum so that shrunk text is still centred vertically.
  cairo_translate(cr, x, run.y + (run.height - height * scale) / 2);
  cairo_scale(cr, scale, scale);
  // The context's transformation has just changed, and the layout has to be told before it is
  // drawn.
  pango_cairo_update_layout(cr, layout);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
}

}  // namespace

bool SheetsPdfAvailable() { return true; }

void WriteSheetsPdf(std::span<const session::SheetPage> pages, const std::string& path) {
  const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_pdf_surface_create(
      path.c_str(), session::kPageWidthMm * kPointsPerMillimetre, session::kPageHeightMm * kPointsPerMillimetre));
  const std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  // The surface is sized in points; from here on, coordinates are in millimetres, as the sheet's
  // boxes, lines and texts give them.
  cairo_scale(cr.get(), kPointsPerMillimetre, kPointsPerMillimetre);
  const std::unique_ptr<PangoLayout, LayoutDeleter> layout(pango_cairo_create_layout(cr.get()));
  // Metrics as the font defines them, not rounded to a pixel grid that paper has not.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  // Has to precede the first DrawText, since these options affect the measured widths the scaling
  // relies on. Pango keeps its own copy, so the options can be destroyed right after.
  pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
  cairo_font_options_destroy(options);
  for (const session::SheetPage& page : pages) {
    DrawBoxes(cr.get(), page);
    for (const session::SheetText& run : page.texts) DrawText(cr.get(), layout.get(), run);
    // Ends the current page; without it the next page's content would be drawn over this one.
    cairo_show_page(cr.get());
  }
  // Finishing writes out the rest of the file. Cairo keeps errors in the surface's status instead
  // of returning them, so the single test afterwards also catches a file that could not be opened.
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(batch::Format(batch::Tr("cannot write to {1}: {2}"),
                                           {path, cairo_status_to_string(cairo_surface_status(surface.get()))}));
}

}  // namespace tsubasami::cli
