// An independent reading of the batch input's rules, and a strict reader of the batch
// output, for checking the batch loop row by row. Shares no code with cli/ for the
// grammar, the encodings or the dialect; whether a row names the inputs or starts
// with six numbers is asked of `looks_right`, given by the caller.
//
// Encodings: a UTF-8 byte order mark is dropped; FF FE / FE FF start UTF-16LE / BE,
// decoded here by hand (a broken unit, a lone surrogate or an odd last byte is U+FFFD).
// Records (on the decoded text): a line beginning with '#' at a record's start is a
// comment, its bytes in one field; records end at LF, CR, CRLF or the end; a field that
// starts with '"' is quoted ("" inside for one ", line breaks and delimiters are data)
// and bytes after its closing quote go on the field; every line is a record, blank ones
// too. Dialect: the first 20 lines (within max_record_bytes + buffer_bytes bytes) are
// read under each of tab ';' ',' and the first line (comments, blank and broken lines
// aside) that names all six inputs, or else starts with six numbers, or else names some
// of them, decides by the order header, numbers, some names and then the earliest line,
// ties to the order of the candidates; with none, the first candidate met outside quotes
// in the first line with content, else ','. The line end is the first non-blank line's.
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
  bool unclosed_quote = false;
  bool too_long = false;
  bool comment = false;  // a line starting with '#', whole in its one field
  bool quoted = false;

  bool AnyProblem() const { return unclosed_quote || too_long; }
};

struct ModelInput {
  std::string mark;    // the byte order mark to write back, as bytes
  bool utf16 = false;  // the output is UTF-16 (of the mark's order)
  bool little_endian = false;
  char delimiter = ',';
  std::string line_end = "\n";
  bool damaged = false;  // UTF-16 the decoder had to mend
  std::vector<ModelRecord> records;
};

// What a line is to the layout, asked of the caller: 0 names all six inputs, 1 starts
// with six numbers, 2 names some inputs, 3 none of these.
using LineJudge = std::function<int(const std::vector<std::string>& fields)>;

// `forced` is the --delimiter, or '\0'. The text is taken as it stands (UTF-8 or
// bytes): the caller compares only what that can tell.
ModelInput ReadModelInput(std::string_view bytes, const CsvModelLimits& limits, char forced,
                          const LineJudge& judge);

// Whether the record holds nothing but separators, spaces and tabs.
bool IsBlankRecord(const ModelRecord& record);

// UTF-16 to UTF-8 as the model decodes it.
std::string DecodeUtf16(std::string_view bytes, bool little_endian);

// The lines of the batch's output as the model reads its input: comments whole, every
// other line by the grammar above with `delimiter`.
std::vector<std::vector<std::string>> ReadOutput(std::string_view output, char delimiter);

// The rows of the batch output: `delimiter` between fields, every row ended by
// `line_end`, a field quoted exactly when it must be (never a bare delimiter, quote, CR
// or LF or a bare higher-ranked candidate; no row starting with a bare '#'). Sets
// `problem` and stops at the first breach.
std::vector<std::vector<std::string>> ReadStrictOutput(std::string_view output, char delimiter,
                                                       std::string_view line_end, std::string& problem);

}  // namespace tsubasami::fuzz
