// Tells a batch input's dialect from its first row, then reads its records.
//
// The first row that is neither blank nor a comment is read once with ',' ';' and tab
// all ending fields (by the one grammar of CsvReader), to see which of them stand
// outside quotes. One of them: that one. None: ','. Several: the first of tab, ';', ','
// under which the row names the six inputs or starts with six numbers, else the first
// of them present. So nothing is looked at beyond the first row, however long the
// comments before it.
//   L1;L2;θ1;θ2;φ1;φ2          -> ';'
//   1,5;2,5;45;45;45;45        -> ';'  (six numbers under ';' with a "," locale; else the first present)
//   100,100,45,45,45,45,a; b   -> ','  (six numbers under ',')
//   100<TAB>1,5<TAB>...        -> tab
// The line end written back is the first row's (LF, CRLF or CR); a file without a byte
// order mark is taken for CP932 when the bytes up to the end of the first row are not UTF-8.
#pragma once

#include <memory>
#include <string>

#include "batch/csv_reader.h"
#include "batch/io/byte_stream.h"
#include "batch/io/replay_source.h"

namespace tsubasami::batch {

struct Dialect {
  char delimiter = ',';
  LineEnd line_end = LineEnd::kLf;
  bool utf8 = true;  // false: CP932
};

class DialectReader {
 public:
  // `forced_delimiter` '\0' lets the first row decide; `marked_unicode` says the input
  // came with a byte order mark, so it is UTF-8 (or decoded to it) whatever its bytes.
  DialectReader(ByteSource& source, char forced_delimiter, CsvReaderLimits limits, bool marked_unicode = false);
  const Dialect& GetDialect() const { return dialect_; }
  bool Next(CsvRecord& record) { return reader_->Next(record); }

 private:
  Dialect dialect_;
  std::unique_ptr<ReplaySource> replay_;
  std::unique_ptr<CsvReader> reader_;
};

}  // namespace tsubasami::batch
