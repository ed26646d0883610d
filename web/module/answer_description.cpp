/*
 * Passes the answer to AnswerFigure and keeps the resulting text alive for JavaScript.
 */
#include "web/module/answer_description.h"

#include "present/answer_words.h"
#include "web/module/reply_buffer.h"

const char* tsubasami_answer_description(const char* answer) {
  using namespace tsubasami;
  return web::KeepReply(present::AnswerFigure(answer, present::Language::kJapanese));
}
