// A flight table in CSV as a RowSource, read by the batch's own reader: the same
// delimiters (tab, ";" or ","), quoting, line ends, comments and encodings (UTF-8 with or
// without a mark, UTF-16 with a mark, CP932) as --batch reads (batch/dialect.h,
// batch/encoding/text_encoding.h). Fields arrive in UTF-8 whatever the file's encoding.
//   "bib,name\n1,山田\n" -> {"bib", "name"} line 1, {"1", "山田"} line 2
#pragma once

#include <memory>

#include "batch/dialect.h"
#include "batch/encoding/file_text.h"
#include "batch/encoding/text_encoding.h"
#include "batch/io/byte_stream.h"
#include "session/row_source.h"

namespace tsubasami::session {

class CsvRowSource final : public RowSource {
 public:
  explicit CsvRowSource(batch::ByteSource& source, char delimiter = '\0');
  bool Next(TableRow& row) override;

  // The file's delimiter, line end, encoding and mark, for writing in the same form.
  const batch::Dialect& GetDialect() const { return reader_.GetDialect(); }
  batch::ByteOrderMark Mark() const { return decoded_.Mark(); }

 private:
  batch::DecodingSource decoded_;
  batch::DialectReader reader_;
  batch::FileText text_;
};

}  // namespace tsubasami::session
