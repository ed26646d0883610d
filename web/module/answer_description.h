// The answer box's description, for its tooltip and a screen reader, as a C function for
// JavaScript, in the window's words (present/answer_words.h): the whole answer with its
// unit and, from a million metres on, its size as a power of ten with three significant
// digits (ties to even), so that a long answer whose start is all the box shows still
// reads at once. The returned text stays valid until the next call of the module.
//   "70.7"                  -> "70.7 m"
//   "1154831148767842560.0" -> "1154831148767842560.0 m（約 1.15 × 10^18 m）"
//   "-2500000.0"            -> "-2500000.0 m（約 -2.50 × 10^6 m）"
//   "1.000000000000000030400000000000000000000e+40" -> "… m（約 1.00 × 10^40 m）"
//   "+INF"                  -> "+INF"
#pragma once

extern "C" {

const char* tsubasami_answer_description(const char* answer);
}
