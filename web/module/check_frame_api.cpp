/*
 * Writes the check window's fixed Japanese texts as one JSON reply, and returns the default
 * reading error straight from the calculation's own constant, so the page need not keep a copy of
 * either.
 */
#include "web/module/check_frame_api.h"

#include "calc/measurement_check.h"
#include "present/check_texts.h"
#include "web/module/json_text.h"
#include "web/module/reply_buffer.h"

const char* tsubasami_check_frame_texts() {
  using namespace tsubasami;
  const present::CheckFrameTexts& texts = present::FrameTexts(present::Language::kJapanese);
  web::JsonObject json;
  json.String("title", texts.title);
  json.String("answerRow", texts.answer_row);
  json.String("planName", texts.plan_name);
  json.String("legend", texts.plan_legend);
  json.String("noAnswerYet", texts.no_answer_yet);
  return web::KeepReply(json.Text());
}

double tsubasami_default_reading_error() { return tsubasami::kDefaultReadingErrorDegrees; }
