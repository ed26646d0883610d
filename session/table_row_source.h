// A flight table as a RowSource, read by the batch's own input (batch/input_pipeline.h):
// CSV or TSV text in the delimiters, quoting, line ends and encodings --batch reads
// (UTF-8 with or without a mark, UTF-16, CP932, CP1252), or a workbook's sheet (.xlsx,
// .ods). Fields arrive in UTF-8 whatever the file's encoding; blank lines and comment
// lines ("#...") are left out. A file that is no table (a picture, an old .xls, …) is
// refused with the batch's own words.
//   "bib,name\n1,山田\n"  -> {"bib", "name"} line 1, {"1", "山田"} line 2
//   a PNG picture         -> Refusal() "a PNG picture, not a flight log; …", no rows
#pragma once

#include <string>

#include "batch/batch.h"
#include "batch/dialect.h"
#include "batch/encoding/encoding_plan.h"
#include "batch/input_pipeline.h"
#include "batch/io/byte_stream.h"
#include "session/row_source.h"

namespace tsubasami::session {

struct TableReading {
  std::string name = {};   // the file's name, for the batch's messages
  char delimiter = '\0';   // '\0': told by the first lines
  std::string sheet = {};  // a workbook's sheet; empty: the first
};

class TableRowSource final : public RowSource {
 public:
  TableRowSource(batch::ByteSource& source, const TableReading& reading);
  ~TableRowSource() override;

  // Why the file is not read, or empty.
  const std::string& Refusal() const { return pipeline_.Refusal(); }
  bool Next(TableRow& row) override;

  // The file's delimiter and line end, and the plan of its encodings, for writing back
  // in the same form (batch/encoding/text_encoding.h's EncodingSink).
  const batch::Dialect& GetDialect() { return pipeline_.Records().GetDialect(); }
  batch::EncodingPlan& Plan() { return plan_; }
  const batch::FileText& Text() const { return pipeline_.Text(); }

 private:
  batch::EncodingPlan plan_;
  batch::BatchInput input_;
  batch::InputPipeline pipeline_;
};

}  // namespace tsubasami::session
