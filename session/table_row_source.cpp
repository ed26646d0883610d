/*
 * Turns the batch's records into TableRow values, one per Next call, passing over blank and
 * comment records and converting the fields to UTF-8. A refused file yields no rows.
 */
#include "session/table_row_source.h"

#include <algorithm>

#include "batch/platform/legacy_code_page.h"

namespace tsubasami::session {
namespace {

bool IsSpaces(std::string_view field) {
  return std::all_of(field.begin(), field.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool IsBlankOrComment(const batch::CsvRecord& record) {
  if (record.comment) return true;
  // A quoted empty field or a damaged record is not blank, so such a row still reaches the caller.
  return !record.quoted && !record.problems.Any() &&
         std::all_of(record.fields.begin(), record.fields.end(), IsSpaces);
}

batch::BatchOptions OptionsOf(const TableReading& reading) {
  batch::BatchOptions options;
  options.sheet = reading.sheet;
  options.encodings.legacy = batch::UserLegacyCodePage();
  options.empty_is_error = false;  // an empty table is said by the import, as a table without rows
  return options;
}

}  // namespace

// The pipeline is built from input_ and plan_, so both must be declared before it in the class.
TableRowSource::TableRowSource(batch::ByteSource& source, const TableReading& reading)
    : plan_(OptionsOf(reading).encodings),
      input_{source, reading.name, {}, reading.delimiter, std::nullopt, OptionsOf(reading)},
      pipeline_(source, input_, plan_) {}

TableRowSource::~TableRowSource() = default;

bool TableRowSource::Next(TableRow& row) {
  if (!Refusal().empty()) return false;
  batch::CsvRecord record;
  do {
    if (!pipeline_.Records().Next(record)) return false;
  } while (IsBlankOrComment(record));
  row.line = record.first_line;
  // Damaged rows are returned with the flag set instead of being dropped.
  row.damaged = record.problems.Any();
  row.fields.clear();
  for (const std::string_view field : record.fields) row.fields.push_back(pipeline_.Text().ToUtf8(field));
  return true;
}

}  // namespace tsubasami::session
