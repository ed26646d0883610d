// Decides a batch input's delimiter from its first row, one byte at a time.
//
// The delimiter is a tab when the first row that is neither blank nor a comment holds a
// tab outside quotes, else a comma. A '"' opens a quoted field only at a field's start
// (after either candidate delimiter, or at the start of the row); inside one, "" stands
// for a quote and a lone '"' closes it. A '"' anywhere else is text.
//   x"y<TAB>2       -> tab     (the stray quote opens nothing)
//   "a<TAB>b",c\n   -> comma   (the tab is quoted)
//   \n# note\n1<TAB>2 -> tab   (blank and comment lines decide nothing)
#pragma once

namespace tsubasami::cli {

class DelimiterChoice {
 public:
  // The delimiter once this byte decides it, else '\0'.
  char Feed(char byte);

 private:
  enum class State { kLineStart, kComment, kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted };
  char AfterLineStart(char byte);
  char OutsideQuotes(char byte);

  State state_ = State::kLineStart;
};

}  // namespace tsubasami::cli
