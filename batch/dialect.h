// Tells a batch input's dialect and the table's place from its first lines, then reads
// its records.
//
// The first lines (up to kLayoutLines of them, as far as they are there without waiting
// and fit the reader's record limit) are read with each of tab, ';' and ',' ending
// fields (by the one grammar of CsvReader), and the table's layout found under each
// (batch/table_layout.h). The delimiter is the one under which a header comes first;
// without a header, the one under which a line of six numbers comes first; without
// either, of the delimiters that stand outside quotes in the first line that is not
// blank or a comment, the first of tab, ';', ','; none: ','. A first line "sep=X" or
// --delimiter decides instead.
//   L1;L2;θ1;θ2;φ1;φ2          -> ';'
//   Title\nL1,L2,θ1,θ2,φ1,φ2    -> ',' (the header is the second line)
//   1,5;2,5;45;45;45;45        -> ';'  (six numbers under ';' with a "," locale; else the first present)
//   100,100,45,45,45,45,a; b   -> ','  (six numbers under ',')
//   100<TAB>1,5<TAB>...        -> tab
// The line end written back is that of the first line that is not blank (LF, CRLF or CR).
#pragma once

#include <memory>
#include <string>

#include "batch/column_names.h"
#include "batch/csv_reader.h"
#include "batch/encoding/file_text.h"
#include "batch/io/byte_stream.h"
#include "batch/io/replay_source.h"
#include "batch/table_layout.h"

namespace tsubasami::batch {

struct Dialect {
  char delimiter = ',';
  LineEnd line_end = LineEnd::kLf;
};

// Where the batch takes its records from: a delimited file or a workbook's sheet.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  virtual bool Next(CsvRecord& record) = 0;
  // The dialect the output is written in.
  virtual const Dialect& GetDialect() const = 0;
  virtual const TableLayout& Layout() const = 0;
};

struct DialectOptions {
  char forced_delimiter = '\0';           // --delimiter; '\0' lets the first lines decide
  const ColumnChoice* columns = nullptr;  // --columns
};

class DialectReader final : public RecordSource {
 public:
  // `text` reads the input's bytes as UTF-8, for the column names.
  DialectReader(ByteSource& source, const DialectOptions& options, CsvReaderLimits limits, const FileText& text);
  const Dialect& GetDialect() const override { return dialect_; }
  const TableLayout& Layout() const override { return layout_; }
  bool Next(CsvRecord& record) override { return reader_->Next(record); }

 private:
  Dialect dialect_;
  TableLayout layout_;
  std::unique_ptr<ReplaySource> replay_;
  std::unique_ptr<CsvReader> reader_;
};

}  // namespace tsubasami::batch
