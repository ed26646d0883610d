// Writes delimited rows (RFC 4180 quoting) in the input's own dialect: its delimiter
// (',' ';' or tab) between fields and its line end after each row.
//
// A field is quoted when it holds the delimiter, a quote, CR or LF, or a delimiter
// candidate that would win over this one when the output is read again (a tab in any
// output but a tab-separated one, a ';' in a comma-separated one), and, as the first
// field of a row, when it starts with '#' (so that reading the output back never
// mistakes the row for a comment). Quotes inside a quoted field are doubled.
//   1.5      -> 1.5
//   1,5      -> "1,5"    (',' delimiter)    1,5 (';' delimiter)
//   say "hi" -> "say ""hi"""
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "batch/csv_reader.h"
#include "batch/io/buffered_writer.h"

namespace tsubasami::batch {

class CsvRowWriter {
 public:
  explicit CsvRowWriter(BufferedWriter& out, char delimiter = ',', std::string_view line_end = "\n");

  void Field(std::string_view text);
  // Writes the first `count` fields of `record`: the same bytes as a Field call for each,
  // in one copy when the record is plain with this writer's delimiter.
  void Fields(const CsvRecord& record, std::size_t count);
  void EndRow();

 private:
  std::optional<std::string_view> AsRead(const CsvRecord& record, std::size_t count) const;
  bool NeedsQuotes(std::string_view text) const;
  void AppendQuoted(std::string_view text);

  BufferedWriter& out_;
  char delimiter_;
  std::string line_end_;
  std::array<bool, 256> needs_quotes_{};
  bool at_row_start_ = true;
};

}  // namespace tsubasami::batch
