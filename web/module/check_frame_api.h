// What the page's check window shows around a check, as C functions for JavaScript
// (cwrap): the same texts the window shows. A returned text stays valid until the next
// call of the module.
#pragma once

extern "C" {

// The fixed texts of the check in Japanese, as JSON:
//   {"title":"測定の確認","answerRow":"高さh（答え）","planName":"平面図",
//    "legend":"平面図は縮尺どおりです。…","noAnswerYet":"まだ答えがありません。…"}
const char* tsubasami_check_frame_texts();

// The reading error the check assumes unless told otherwise, in degrees (0.5).
double tsubasami_default_reading_error();
}
