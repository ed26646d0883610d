// The wasm build's stand-in for GNU gettext, which emscripten's C library lacks: every
// text stays the program's own (English) one, as under the C locale.
#pragma once

inline const char* dgettext(const char* /*domain*/, const char* text) { return text; }
inline const char* dngettext(const char* /*domain*/, const char* singular, const char* plural,
                             unsigned long n) {
  return n == 1 ? singular : plural;
}
inline const char* bindtextdomain(const char* domain, const char* /*folder*/) { return domain; }
inline const char* bind_textdomain_codeset(const char* domain, const char* /*codeset*/) { return domain; }
