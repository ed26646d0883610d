#include "fuzz/csv_model.h"

#include <algorithm>

namespace tsubasami::fuzz {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kSmallestBuffer = 4;

class InputModel {
 public:
  InputModel(std::string_view input, const CsvModelLimits& limits) : in_(input), limits_(limits) {
    limits_.buffer_bytes = std::max(limits_.buffer_bytes, kSmallestBuffer);
    if (in_.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
  }
  std::vector<ModelRecord> Read();

 private:
  bool More() const { return at_ < in_.size(); }
  char Byte() const { return in_[at_]; }
  // 1 + the line feeds before `position`; positions only move forward.
  std::size_t LineOf(std::size_t position) {
    for (; counted_to_ < position; ++counted_to_) lines_ += in_[counted_to_] == '\n' ? 1u : 0u;
    return lines_;
  }
  void SkipComments();
  void DecideDelimiter();
  ModelRecord ReadRecord();
  void ReadQuoted(ModelRecord& record, std::string& field);
  bool ReadOutside(ModelRecord& record, std::string& field, bool after_quote);
  void EndField(ModelRecord& record, std::string& field);

  std::string_view in_;
  CsvModelLimits limits_;
  std::size_t at_ = 0;
  char delimiter_ = '\0';
  bool quoted_seen_ = false;
  std::size_t counted_to_ = 0;
  std::size_t lines_ = 1;
};

void InputModel::SkipComments() {
  while (More() && Byte() == '#') {
    const std::size_t newline = in_.find('\n', at_);
    at_ = newline == std::string_view::npos ? in_.size() : newline + 1;
  }
}

void InputModel::DecideDelimiter() {
  const std::string_view window = in_.substr(at_, limits_.buffer_bytes);
  bool line_start = true, comment = false, field_start = true, quoted = false;
  for (std::size_t i = 0; i < window.size(); ++i) {
    const char c = window[i];
    if (comment || quoted) {
      if (comment && c == '\n') comment = false, line_start = true;
      if (quoted && c == '"') {
        if (i + 1 < window.size() && window[i + 1] == '"') ++i;
        else quoted = false;
      }
      continue;
    }
    if (line_start && (c == '\n' || c == '\r')) continue;
    if (line_start && c == '#') {
      comment = true;
      continue;
    }
    if (line_start) field_start = true;
    line_start = false;
    if (c == '\t' || c == '\n') {
      delimiter_ = c == '\t' ? '\t' : ',';
      return;
    }
    quoted = c == '"' && field_start;
    field_start = c == ',';
  }
  if (!window.empty()) delimiter_ = ',';
}

void InputModel::EndField(ModelRecord& record, std::string& field) {
  if (!record.too_long) record.fields.push_back(field);
  field.clear();
}

// Bytes inside quotes, up to and past the closing quote; at the end, unclosed.
void InputModel::ReadQuoted(ModelRecord& record, std::string& field) {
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

// Bytes outside quotes until the field ends; true when the record ends with it.
bool InputModel::ReadOutside(ModelRecord& record, std::string& field, bool after_quote) {
  while (More()) {
    const char c = in_[at_++];
    if (c == '\n') return true;
    if (c == '\r' && (!More() || Byte() == '\n')) {
      if (More()) ++at_;
      return true;
    }
    if (c == delimiter_ && delimiter_ != '\0') return false;
    if (after_quote) record.text_after_quote = true;
    field += c;
  }
  return true;
}

ModelRecord InputModel::ReadRecord() {
  ModelRecord record;
  record.first_line = LineOf(at_);
  std::string field;
  std::size_t stored = 0;
  bool record_ended = false;
  while (!record_ended) {
    const bool quoted = More() && Byte() == '"';
    if (quoted) {
      ++at_;
      quoted_seen_ = true;
      ReadQuoted(record, field);
    }
    record_ended = record.unclosed_quote || ReadOutside(record, field, quoted);
    stored += field.size();
    if (stored > limits_.max_record_bytes || record.fields.size() == limits_.max_fields) {
      record.too_long = true;
      record.fields.clear();
    }
    EndField(record, field);
  }
  return record;
}

std::vector<ModelRecord> InputModel::Read() {
  std::vector<ModelRecord> records;
  for (;;) {
    SkipComments();
    if (!More()) return records;
    if (delimiter_ == '\0') DecideDelimiter();
    quoted_seen_ = false;
    ModelRecord record = ReadRecord();
    const bool blank =
        !record.AnyProblem() && !quoted_seen_ && record.fields.size() == 1 && record.fields[0].empty();
    if (!blank) records.push_back(std::move(record));
  }
}

// The strict reader of the output.
class OutputReader {
 public:
  OutputReader(std::string_view text, std::string& problem) : text_(text), problem_(problem) {}
  std::vector<std::vector<std::string>> Read();

 private:
  bool Fail(const char* what) {
    problem_ = std::string(what) + " at byte " + std::to_string(at_);
    return false;
  }
  bool ReadField(std::string& field);
  bool ReadQuotedField(std::string& field);

  std::string_view text_;
  std::string& problem_;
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

bool OutputReader::ReadField(std::string& field) {
  if (at_ < text_.size() && text_[at_] == '"') {
    if (!ReadQuotedField(field)) return false;
    const bool needed = field.find_first_of(",\t\"\r\n") != std::string::npos || field.starts_with('#');
    return needed ? true : Fail("needless quotes");
  }
  for (; at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n'; ++at_) {
    const char c = text_[at_];
    if (c == '"' || c == '\t' || c == '\r') return Fail("bare quote, tab or CR");
    field += c;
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
      if (!ReadField(field)) return rows;
      row.push_back(std::move(field));
      if (at_ >= text_.size()) {
        Fail("row without a line feed");
        return rows;
      }
      if (text_[at_++] == '\n') break;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::vector<std::vector<std::string>> ReadStrictOutput(std::string_view output, std::string& problem) {
  problem.clear();
  return OutputReader(output, problem).Read();
}

std::vector<ModelRecord> ReadModelRecords(std::string_view input, const CsvModelLimits& limits) {
  return InputModel(input, limits).Read();
}

}  // namespace tsubasami::fuzz
