// An independent reading of the batch input's rules, and a strict reader of the batch
// output, for checking the batch loop row by row. Shares no code with cli/ for the
// grammar, the encodings or the dialect; whether a row names the inputs or starts
// with six numbers is asked of `looks_right`, given by the caller.
//
// Encodings: a UTF-8 byte order mark is dropped; FF FE / FE FF start UTF-16LE / BE,
// decoded here by hand (a broken unit, a lone surrogate or an odd last byte is U+FFFD).
// Records (on the decoded text): a line beginning with '#' at a record's start is
// skipped; records end at LF, CR, CRLF or the end; a field that starts with '"' is
// quoted ("" inside for one ", line breaks and delimiters are data) and bytes after its
// closing quote are a problem; a record of one empty unquoted field is blank and
// skipped. Dialect: the first record that is not blank is read with ',' ';' and tab all
// ending fields, looking at no more than max_record_bytes + buffer_bytes bytes; the
// candidates met outside quotes decide: none ',', one that one, several the first of
// tab ';' ',' under which the row looks right, else the first of them. The line end is
// that record's; the text counts as UTF-8 when it came with a byte order mark or the
// bytes up to that record's end are.
#pragma once

#include <cstddef>
#include <functional>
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

struct ModelInput {
  std::string mark;    // the byte order mark to write back, as bytes
  bool utf16 = false;  // the output is UTF-16 (of the mark's order)
  bool little_endian = false;
  char delimiter = ',';
  std::string line_end = "\n";
  bool utf8 = true;
  std::vector<ModelRecord> records;
};

// `looks_right(fields, utf8)` says whether a first row names the inputs or starts with
// six numbers; `forced` is the --delimiter, or '\0'.
ModelInput ReadModelInput(std::string_view bytes, const CsvModelLimits& limits, char forced,
                          const std::function<bool(const std::vector<std::string>&, bool)>& looks_right);

// UTF-16 to UTF-8 as the model decodes it.
std::string DecodeUtf16(std::string_view bytes, bool little_endian);

// The rows of the batch output: `delimiter` between fields, every row ended by
// `line_end`, a field quoted exactly when it must be (never a bare delimiter, quote, CR
// or LF or a bare higher-ranked candidate; no row starting with a bare '#'). Sets
// `problem` and stops at the first breach.
std::vector<std::vector<std::string>> ReadStrictOutput(std::string_view output, char delimiter,
                                                       std::string_view line_end, std::string& problem);

}  // namespace tsubasami::fuzz
