// Where the batch writes its rows: the row's own fields, then the columns the batch
// adds. A column added later goes into kAddedColumns and RowVerdict, nowhere else.
//   fields 100,100,45,45,45,45 + {ok, 70.7, ""}        -> 100,100,45,45,45,45,ok,70.7,
//   fields x,100,45,45,45,45   + {bad-input, "", note} -> x,100,45,45,45,45,bad-input,,"L1: ""x"" is not a number"
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cli/buffered_writer.h"
#include "cli/csv_writer.h"
#include "cli/dialect.h"
#include "cli/file_text.h"

namespace tsubasami::cli {

// The names of the added columns, as the column-name row gets them.
inline constexpr std::array<std::string_view, 3> kAddedColumns = {"outcome", "answer", "note"};

struct RowVerdict {
  std::string_view outcome;
  std::string_view answer;  // empty unless ok
  std::string note;         // UTF-8; empty when ok
};

class BatchRowWriter {
 public:
  BatchRowWriter(BufferedWriter& out, const Dialect& dialect, const FileText& text);

  void WriteColumnNames(std::span<const std::string_view> names);
  // Writes at least `width` fields, empty ones after the row's own where it is shorter.
  void WriteRow(std::span<const std::string_view> fields, std::size_t width, const RowVerdict& verdict);

 private:
  CsvRowWriter rows_;
  const FileText& text_;
};

}  // namespace tsubasami::cli
