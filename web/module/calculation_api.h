// What the page asks of the calculation, as C functions for JavaScript (cwrap). Texts
// are UTF-8, as the page's boxes hold them; each reply is a JSON object that stays
// valid until the next call of any function here.
#pragma once

extern "C" {

// One press of 計算 on the six box texts, reading numbers with `decimal_separator` (an
// ASCII byte; 0 means "."). The reply:
//   outcome  "ok", "bad-input", "zero-elevation", "no-solution" or "overflow"
//   text     the answer ("70.7") or the message to show
//   caption  "" with a result, "エラー" with the three messages, "ツバサミ" (the
//            application's error display) with "overflow"
//   domainReport, domainCaption   "sqrt: DOMAIN error" and its box's caption when the
//            math library reported one during the computation (it comes first), else ""
//   "100" "100" "45" "45" "45" "45" -> {"outcome":"ok","text":"70.7",...}
const char* tsubasami_calculate(const char* l1, const char* l2, const char* t1, const char* t2, const char* p1,
                                const char* p2, int decimal_separator);
}
