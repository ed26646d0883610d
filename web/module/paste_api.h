// The paste grammar for the page (present/paste_grammar.h), as a C function for
// JavaScript. The reply is a JSON object that stays valid until the next call of the
// module.
#pragma once

#include <cstddef>

extern "C" {

// What pasting the `size` bytes of UTF-8 at `text` into a box does, with
// `decimal_separator` as the boxes' decimal separator:
//   {"firstLine":"200","values":null}                       a text: its first line
//   {"firstLine":"100\t100\t…","values":["100","100",…]}   a row of six values
// The text may hold NUL bytes; they are part of it.
const char* tsubasami_paste(const char* text, std::size_t size, int decimal_separator);
}
