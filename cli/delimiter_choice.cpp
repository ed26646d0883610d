#include "cli/delimiter_choice.h"

namespace tsubasami::cli {

char DelimiterChoice::Feed(char byte) {
  switch (state_) {
    case State::kLineStart: return AfterLineStart(byte);
    case State::kComment:
      if (byte == '\n') state_ = State::kLineStart;
      return '\0';
    case State::kQuoted:
      if (byte == '"') state_ = State::kQuoteInQuoted;
      return '\0';
    case State::kQuoteInQuoted:
      if (byte == '"') {
        state_ = State::kQuoted;  // a doubled quote
        return '\0';
      }
      return OutsideQuotes(byte);
    case State::kFieldStart:
      if (byte == '"') {
        state_ = State::kQuoted;
        return '\0';
      }
      return OutsideQuotes(byte);
    case State::kUnquoted: return OutsideQuotes(byte);
  }
  return '\0';
}

// Blank lines (also "\r\n") and comment lines decide nothing.
char DelimiterChoice::AfterLineStart(char byte) {
  if (byte == '\n' || byte == '\r') return '\0';
  if (byte == '#') {
    state_ = State::kComment;
    return '\0';
  }
  state_ = State::kFieldStart;
  return Feed(byte);
}

// A tab decides for tabs; the end of a row without one decides for commas.
char DelimiterChoice::OutsideQuotes(char byte) {
  if (byte == '\t') return '\t';
  if (byte == '\n') return ',';
  state_ = byte == ',' ? State::kFieldStart : State::kUnquoted;
  return '\0';
}

}  // namespace tsubasami::cli
