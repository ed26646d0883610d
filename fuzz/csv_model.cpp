/*
 * Turns raw bytes into the records a CSV reader should find in them, and reads written output back
 * for comparison. ReadModelInput decodes the bytes to UTF-8, tries the candidate delimiters on a
 * window at the start, then splits the whole text with the one chosen. The splitting is done by
 * RecordModel, a forward-only cursor that serves the probe, the trials of each candidate, the
 * final pass and the lenient ReadOutput alike. ReadStrictOutput uses a separate reader that also
 * holds the output to its quoting and line end rules.
 */
#include "fuzz/csv_model.h"

#include <algorithm>

namespace tsubasami::fuzz {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// The order carries meaning: a tie between candidates goes to the earlier one, and the strict
// reader wants the ones ahead of the delimiter quoted.
constexpr std::string_view kCandidates = "\t;,";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Takes a code point up to 0x10FFFF that is no surrogate; DecodeUtf16 sorts those out first.
// 0x20AC, for instance, takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, unsigned c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Holds views of the text and the delimiters, so both must outlive it. Met and LineEnd speak of
// the record read last.
class RecordModel {
 public:
  RecordModel(std::string_view in, std::string_view delimiters, const CsvModelLimits& limits, bool comments = true)
      : in_(in), delimiters_(delimiters), limits_(limits), comments_(comments) {}
  // The next record, blank lines and comments among them; false at the end.
  bool Next(ModelRecord& record);
  std::size_t At() const { return at_; }
  // Only ReadRecord clears this, so after a comment it still tells of the record before.
  const std::string& Met() const { return met_; }
  std::string_view LineEnd() const { return line_end_; }

 private:
  bool More() const { return at_ < in_.size(); }
  char Byte() const { return in_[at_]; }
  std::size_t LineOf(std::size_t position) {
    for (; counted_to_ < position; ++counted_to_) {
      const char c = in_[counted_to_];
      if (c == '\r' || (c == '\n' && (counted_to_ == 0 || in_[counted_to_ - 1] != '\r'))) ++lines_;
    }
    return lines_;
  }
  // The caller has already stepped past c; only the LF of a CRLF is left to take.
  void SkipLineEnd(char c) {
    line_end_ = c == '\n' ? "\n" : "\r";
    if (c == '\r' && More() && Byte() == '\n') ++at_, line_end_ = "\r\n";
  }
  ModelRecord ReadComment();
  ModelRecord ReadRecord();
  void ReadQuoted(ModelRecord& record, std::string& field);
  bool ReadOutside(ModelRecord& record, std::string& field, bool after_quote);

  std::string_view in_;
  std::string_view delimiters_;
  CsvModelLimits limits_;
  bool comments_;
  std::size_t at_ = 0;
  std::size_t counted_to_ = 0;
  std::size_t lines_ = 1;
  bool quoted_seen_ = false;
  std::string met_;
  std::string_view line_end_;
};

// A line starting with '#': its bytes as they stand, in one field.
ModelRecord RecordModel::ReadComment() {
  ModelRecord record;
  record.first_line = LineOf(at_);
  record.comment = true;
  line_end_ = {};
  std::string line;
  while (More() && Byte() != '\n' && Byte() != '\r') line += in_[at_++];
  if (More()) SkipLineEnd(in_[at_++]);
  // The line has been read to its end by now, so the next record starts in the right place even
  // when this one is dropped.
  if (line.size() > limits_.max_record_bytes) {
    record.too_long = true;
  } else {
    record.fields.push_back(line);
  }
  return record;
}

// Starts just past the opening quote and stops just past the closing one. Delimiters and line ends
// in between are plain content, and a doubled quote gives one.
void RecordModel::ReadQuoted(ModelRecord& record, std::string& field) {
  for (;;) {
    if (!More()) {
      record.unclosed_quote = true;
      return;
    }
    const char c = in_[at_++];
    if (c != '"') {
      field += c;
    } else if (More() && Byte() == '"') {
      field += '"';
      ++at_;
    } else {
      return;
    }
  }
}

// True when the record is over, by a line end or the end of the text; false when a delimiter
// promises another field. It adds to what ReadQuoted left in the field, so "a"b gives ab, and a
// quote met here is an ordinary byte.
bool RecordModel::ReadOutside(ModelRecord& record, std::string& field, bool after_quote) {
  while (More()) {
    const char c = in_[at_++];
    if (c == '\n' || c == '\r') {
      SkipLineEnd(c);
      return true;
    }
    if (delimiters_.find(c) != std::string_view::npos) {
      if (met_.find(c) == std::string::npos) met_ += c;
      return false;
    }
    static_cast<void>(after_quote);  // text after a closing quote is the field's too
    static_cast<void>(record);
    field += c;
  }
  return true;
}

ModelRecord RecordModel::ReadRecord() {
  ModelRecord record;
  record.first_line = LineOf(at_);
  met_.clear();
  line_end_ = {};
  std::string field;
  std::size_t stored = 0;
  // A delimiter as the last byte of the text still leads to one more turn, so "a," gives two
  // fields, the second empty.
  for (bool ended = false; !ended;) {
    const bool quoted = More() && Byte() == '"';
    if (quoted) {
      ++at_;
      quoted_seen_ = true;
      ReadQuoted(record, field);
    }
    ended = record.unclosed_quote || ReadOutside(record, field, quoted);
    // Counts unescaped content only, without delimiters or enclosing quotes.
    stored += field.size();
    // Tested before the field is stored: with a limit of 7, the eighth field trips it. The loop
    // then goes on without storing, to find where the record ends.
    if (stored > limits_.max_record_bytes || record.fields.size() == limits_.max_fields) {
      record.too_long = true;
      record.fields.clear();
    }
    if (!record.too_long) record.fields.push_back(field);
    field.clear();
  }
  return record;
}

bool RecordModel::Next(ModelRecord& record) {
  if (!More()) return false;
  quoted_seen_ = false;
  record = comments_ && Byte() == '#' ? ReadComment() : ReadRecord();
  record.quoted = quoted_seen_;
  return true;
}

// The text the batch reads, and the mark it writes back.
std::string Decode(std::string_view bytes, ModelInput& input) {
  if (bytes.starts_with(kUtf8Mark)) {
    input.mark = kUtf8Mark;
    return std::string(bytes.substr(kUtf8Mark.size()));
  }
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    input.utf16 = true;
    input.little_endian = bytes[0] == '\xFF';
    input.mark = bytes.substr(0, 2);
    const std::string_view units = bytes.substr(2);
    const std::string text = DecodeUtf16(units, input.little_endian);
    // Broken UTF-16, a line end across two units, or no zero byte at all (UTF-8 after a
    // UTF-16 mark, maybe): the batch mends or reads these its own way.
    const std::string_view step = input.little_endian ? std::string_view("\n\0", 2) : std::string_view("\0\n", 2);
    // Searches byte by byte, since a match at an odd offset straddles two units: little-endian 41
    // 0A 00 42 holds 0A 00 at offset 1, yet no line end.
    bool out_of_step = false;
    for (std::size_t at = units.find(step); at != std::string_view::npos; at = units.find(step, at + 1))
      out_of_step = out_of_step || at % 2 != 0;
    // This errs towards damaged: a genuine U+FFFD in the text, or a 0D byte that is half of
    // another character, is enough.
    input.damaged = units.size() % 2 != 0 || text.find(kReplacement) != std::string::npos || out_of_step ||
                    units.find('\0') == std::string_view::npos || units.find('\r') != std::string_view::npos;
    return text;
  }
  return std::string(bytes);
}

// Rank and place of the table's first telling line under one candidate, as described.
std::pair<int, std::size_t> Telling(std::string_view window, char candidate, std::size_t lines,
                                    const CsvModelLimits& limits, const LineJudge& judge) {
  RecordModel reader(window, std::string_view(&candidate, 1), limits);
  ModelRecord record;
  // Rank 3 stands for no telling line, and a judge's 3 never replaces it.
  std::pair<int, std::size_t> best{3, 0};
  for (std::size_t line = 0; line < lines && reader.Next(record); ++line) {
    if (record.comment || record.AnyProblem() || IsBlankRecord(record)) continue;
    const int rank = judge(record.fields);
    // Strictly less, so the first line of the best rank is kept. Its place counts the skipped
    // records too.
    if (rank < best.first) best = {rank, line};
    if (rank == 0) break;
  }
  return best;
}

char ChooseDelimiter(std::string_view window, std::size_t lines, const std::string& first_met,
                     const CsvModelLimits& limits, const LineJudge& judge) {
  char chosen = '\0';
  std::pair<int, std::size_t> best{3, 0};
  for (const char candidate : kCandidates) {
    const auto telling = Telling(window, candidate, lines, limits, judge);
    // Pairs compare by rank, then by place: with tab at (1, 4), semicolon at (1, 2) and comma at
    // (0, 7), semicolon displaces tab and comma wins.
    if (telling.first < 3 && (chosen == '\0' || telling < best)) best = telling, chosen = candidate;
  }
  if (chosen != '\0') return chosen;
  // No candidate gave a telling line, so the first in candidate order that occurs in the first
  // line is taken, whichever came first there.
  for (const char candidate : kCandidates) {
    if (first_met.find(candidate) != std::string::npos) return candidate;
  }
  return ',';
}

}  // namespace

// Expects the bytes after the byte order mark.
std::string DecodeUtf16(std::string_view bytes, bool little_endian) {
  const auto unit_at = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return little_endian ? static_cast<unsigned>(a | (b << 8)) : static_cast<unsigned>((a << 8) | b);
  };
  std::string out;
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    const unsigned unit = unit_at(i);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 3 >= bytes.size()) {  // a high surrogate cut by the end: one replacement for the rest
        out += kReplacement;
        return out;
      }
      const unsigned low = unit_at(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 4;
        continue;
      }
      // Only the high surrogate is replaced; the unit after it is decoded in its own right next.
      out += kReplacement;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      out += kReplacement;
    } else {
      AppendUtf8(out, unit);
    }
    i += 2;
  }
  if (i < bytes.size()) out += kReplacement;
  return out;
}

bool IsBlankRecord(const ModelRecord& record) {
  // A record over the limits has no fields, and would pass the test below as blank.
  if (record.comment || record.quoted || record.AnyProblem()) return false;
  return std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& field) { return field.find_first_not_of(" \t") == std::string::npos; });
}

ModelInput ReadModelInput(std::string_view bytes, const CsvModelLimits& limits, char forced,
                          const LineJudge& judge) {
  ModelInput input;
  const std::string text = Decode(bytes, input);
  const std::string_view window = std::string_view(text).substr(0, limits.max_record_bytes + limits.buffer_bytes);
  // Splits at all candidates at once, so that Met tells which of them stand outside quotes.
  RecordModel probe(window, kCandidates, limits);
  ModelRecord line;
  std::string first_met;
  bool first_seen = false;
  std::size_t lines = 0;
  while (lines < 20 && probe.Next(line)) {
    ++lines;
    // Passes over records over the limits as well, as their fields are empty. A line of spaces is
    // not passed over here, unlike in IsBlankRecord.
    if (first_seen || line.comment ||
        std::all_of(line.fields.begin(), line.fields.end(), [](const std::string& f) { return f.empty(); }))
      continue;
    first_seen = true;
    first_met = probe.Met();
    if (!probe.LineEnd().empty()) input.line_end = probe.LineEnd();
  }
  const std::string_view first_line = window.substr(0, window.find_first_of("\r\n"));
  const bool sep = first_line.size() == 5 && first_line.starts_with("sep=") &&
                   kCandidates.find(first_line[4]) != std::string_view::npos;
  // A forced delimiter goes before a "sep=" line, and that before the trials. The "sep=" line
  // itself stays among the records.
  input.delimiter = forced != '\0' ? forced
                    : sep          ? first_line[4]
                                   : ChooseDelimiter(window, lines, first_met, limits, judge);
  RecordModel reader(text, std::string_view(&input.delimiter, 1), limits);
  for (ModelRecord record; reader.Next(record);) input.records.push_back(std::move(record));
  return input;
}

std::vector<std::vector<std::string>> ReadOutput(std::string_view output, char delimiter) {
  // Limits that no text reaches, so no row is dropped for its size.
  const CsvModelLimits unlimited{1, static_cast<std::size_t>(-1) / 2, static_cast<std::size_t>(-1)};
  RecordModel reader(output, std::string_view(&delimiter, 1), unlimited);
  std::vector<std::vector<std::string>> rows;
  for (ModelRecord record; reader.Next(record);) rows.push_back(record.fields);
  return rows;
}

// The strict reader of the output.
namespace {

// Stops at the first breach, which goes to the caller's problem string; the rows before it are
// kept and the broken one is left out.
class OutputReader {
 public:
  OutputReader(std::string_view text, char delimiter, std::string_view line_end, std::string& problem)
      : text_(text), delimiter_(delimiter), line_end_(line_end), problem_(problem) {
    must_quote_ = std::string("\"\r\n") + delimiter;
    // Candidates ahead of the delimiter need quotes too, since ChooseDelimiter's fallback would
    // pick a bare one first. For a comma these are tab and semicolon; for a tab there are none.
    for (const char c : kCandidates) {
      if (c == delimiter) break;
      must_quote_ += c;
    }
  }
  std::vector<std::vector<std::string>> Read();

 private:
  bool Fail(const char* what) {
    problem_ = std::string(what) + " at byte " + std::to_string(at_);
    return false;
  }
  bool ReadField(std::string& field, bool first);
  bool ReadQuotedField(std::string& field);

  std::string_view text_;
  char delimiter_;
  std::string_view line_end_;
  std::string& problem_;
  std::string must_quote_;
  std::size_t at_ = 0;
};

bool OutputReader::ReadQuotedField(std::string& field) {
  for (++at_; at_ < text_.size(); ++at_) {
    if (text_[at_] != '"') {
      field += text_[at_];
    } else if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
      field += '"';
      ++at_;
    } else {
      ++at_;
      return true;
    }
  }
  return Fail("unclosed quote");
}

bool OutputReader::ReadField(std::string& field, bool first) {
  if (at_ < text_.size() && text_[at_] == '"') {
    if (!ReadQuotedField(field)) return false;
    // A leading # needs quotes only in a row's first field, where it would read as a comment.
    const bool needed = field.find_first_of(must_quote_) != std::string::npos || (first && field.starts_with('#'));
    return needed ? true : Fail("needless quotes");
  }
  for (; at_ < text_.size() && text_[at_] != delimiter_ && text_[at_] != '\r' && text_[at_] != '\n'; ++at_) {
    if (must_quote_.find(text_[at_]) != std::string::npos) return Fail("bare byte that needs quotes");
    field += text_[at_];
  }
  return true;
}

std::vector<std::vector<std::string>> OutputReader::Read() {
  std::vector<std::vector<std::string>> rows;
  while (at_ < text_.size()) {
    if (text_[at_] == '#') {
      Fail("row starting with a bare #");
      return rows;
    }
    std::vector<std::string> row;
    for (;;) {
      std::string field;
      if (!ReadField(field, row.empty())) return rows;
      row.push_back(std::move(field));
      if (at_ < text_.size() && text_[at_] == delimiter_) {
        ++at_;
        continue;
      }
      // A last row without a line end fails here, as does a lone CR or LF where the input uses
      // CRLF.
      if (text_.substr(at_, line_end_.size()) != line_end_) {
        Fail("row not ended by the input's line end");
        return rows;
      }
      at_ += line_end_.size();
      break;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::vector<std::vector<std::string>> ReadStrictOutput(std::string_view output, char delimiter,
                                                       std::string_view line_end, std::string& problem) {
  // Cleared first, so that an empty problem afterwards means the whole output was read.
  problem.clear();
  return OutputReader(output, delimiter, line_end, problem).Read();
}

}  // namespace tsubasami::fuzz
