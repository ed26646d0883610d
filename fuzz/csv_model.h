// An independent reading of the batch input's record rules, and a strict reader of the
// batch output, for checking the batch loop row by row. Shares no code with cli/.
//
// Input: a UTF-8 byte order mark at the very start is dropped; at a record's start,
// a line beginning with '#' is skipped; records end at LF, CRLF or the end (a CR just
// before the end is dropped with it, a lone CR elsewhere is text); a field that starts
// with '"' is quoted ("" inside for one ", line breaks and delimiters are data) and
// bytes after its closing quote are a problem; a record of one empty unquoted field is
// blank and skipped. The delimiter is a tab when the first line that is neither blank
// nor a comment holds a tab outside quotes, within the first `buffer_bytes` bytes from
// its start; else a comma. Only a '"' at a field's start (after ',' or a tab, or at the
// line's start) opens quotes there; inside them "" is a quote and a lone '"' closes them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tsubasami::fuzz {

struct CsvModelLimits {
  std::size_t buffer_bytes;
  std::size_t max_record_bytes;
  std::size_t max_fields;
};

struct ModelRecord {
  std::vector<std::string> fields;  // empty when too long
  std::size_t first_line = 1;
  bool text_after_quote = false;
  bool unclosed_quote = false;
  bool too_long = false;

  bool AnyProblem() const { return text_after_quote || unclosed_quote || too_long; }
};

std::vector<ModelRecord> ReadModelRecords(std::string_view input, const CsvModelLimits& limits);

// The rows of the batch output: comma-separated, every row ended by "\n", a field
// quoted exactly when it must be (never a bare tab, CR, LF, comma or quote; no row
// starting with a bare '#'). Sets `problem` and stops at the first breach.
std::vector<std::vector<std::string>> ReadStrictOutput(std::string_view output, std::string& problem);

}  // namespace tsubasami::fuzz
