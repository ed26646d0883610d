// The measurement check for the page, as a C function for JavaScript (cwrap). Texts are
// UTF-8; the reply is a JSON object that stays valid until the next call of the module.
#pragma once

extern "C" {

// The measurement check of the same six texts for a reading error of ±reading_error
// degrees. The reply has "converted": false when a text does not convert; otherwise
// the converted input (lengths in metres, angles in radians), the verdict's name
// ("closed", "open", "weak-geometry", "behind-station", "no-check"), the crossing
// angle, the foot and each station's distance and height, the closure, the height and
// the band, each null where the check has no figure; then what the page shows of it:
// "figures" (the window's table as [name, figure] pairs), "words" (what the verdict
// means), "summary" (the four lines of the answer box's tooltip) and "plan" (the ground
// plan's shapes, web/module/plan_json.h).
const char* tsubasami_check(const char* l1, const char* l2, const char* t1, const char* t2, const char* p1,
                            const char* p2, int decimal_separator, double reading_error);

// The same with the plan drawn for a picture of `plan_width` × `plan_height` units whose
// text is `plan_text_height` units high, as the window draws it for its own size and
// font; tsubasami_check draws it 416 units square with text 16 units high.
const char* tsubasami_check_sized(const char* l1, const char* l2, const char* t1, const char* t2, const char* p1,
                                  const char* p2, int decimal_separator, double reading_error, double plan_width,
                                  double plan_height, double plan_text_height);
}
