// Writes CSV rows (RFC 4180) with "," between fields and "\n" after each row.
//
// A field is quoted when it holds a comma, a tab, a quote, CR or LF (a tab would make
// a reader take the output for tab-separated), and, as the first field
// of a row, when it starts with '#' (so that reading the output back never mistakes
// the row for a comment). Quotes inside a quoted field are doubled.
//   1.5      -> 1.5
//   1,5      -> "1,5"
//   say "hi" -> "say ""hi"""
#pragma once

#include <string_view>

#include "cli/buffered_writer.h"

namespace tsubasami::cli {

class CsvRowWriter {
 public:
  explicit CsvRowWriter(BufferedWriter& out) : out_(out) {}

  void Field(std::string_view text);
  void EndRow();

 private:
  bool NeedsQuotes(std::string_view text) const;
  void AppendQuoted(std::string_view text);

  BufferedWriter& out_;
  bool at_row_start_ = true;
};

}  // namespace tsubasami::cli
