/*
 * Turns CSV records into table rows: bytes are decoded, split into fields, and each field
 * converted to UTF-8.
 */
#include "session/csv_row_source.h"

namespace tsubasami::session {

// Each member is built from those before it, so their declaration order matters.
CsvRowSource::CsvRowSource(batch::ByteSource& source, char delimiter)
    : decoded_(source),
      reader_(decoded_, delimiter, {}, decoded_.Mark() != batch::ByteOrderMark::kNone),
      text_(!reader_.GetDialect().utf8) {}

bool CsvRowSource::Next(TableRow& row) {
  batch::CsvRecord record;
  if (!reader_.Next(record)) return false;
  row.line = record.first_line;
  row.damaged = record.problems.Any();
  row.fields.clear();
  for (const std::string_view field : record.fields) row.fields.push_back(text_.ToUtf8(field));
  return true;
}

}  // namespace tsubasami::session
