#include "batch/csv_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <string>
#include <vector>

#include "batch/csv_reader.h"
#include "batch/io/buffered_writer.h"
#include "batch/io/byte_stream.h"

namespace tsubasami::batch {
namespace {

using namespace std::string_literals;

struct WriterCase {
  const char* name;
  char delimiter;
  std::vector<std::string> fields;
  std::string row;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

std::string WriteRow(const std::vector<std::string>& fields, char delimiter) {
  StringSink sink;
  {
    BufferedWriter buffer(sink);
    CsvRowWriter writer(buffer, delimiter, "\n");
    for (const std::string& field : fields) writer.Field(field);
    writer.EndRow();
  }
  return sink.Text();
}

// clang-format off
const WriterCase kWriterCases[] = {
    // name                         delim  fields                          row
    {"PlainFields",                 ',',   {"1.5", "-0", "ok"},            "1.5,-0,ok\n"},
    {"EmptyFields",                 ',',   {"", "", ""},                   ",,\n"},
    {"CommaIsQuoted",               ',',   {"1,5", "2"},                   "\"1,5\",2\n"},
    {"QuoteIsDoubled",              ',',   {"say \"hi\""},                 "\"say \"\"hi\"\"\"\n"},
    {"LineBreaksAreQuoted",         ',',   {"a\nb", "c\r\nd", "e\rf"},     "\"a\nb\",\"c\r\nd\",\"e\rf\"\n"},
    {"TabIsQuotedAmongCommas",      ',',   {"a\tb"},                       "\"a\tb\"\n"},
    {"SemicolonIsQuotedAmongCommas",',',   {"a;b"},                        "\"a;b\"\n"},
    {"CommaIsBareAmongSemicolons",  ';',   {"1,5", "2"},                   "1,5;2\n"},
    {"SemicolonIsQuotedAmongThem",  ';',   {"a;b", "c"},                   "\"a;b\";c\n"},
    {"TabIsQuotedAmongSemicolons",  ';',   {"a\tb"},                       "\"a\tb\"\n"},
    {"CommaAndSemicolonBareInTabs", '\t',  {"1,5", "a;b", "c"},            "1,5\ta;b\tc\n"},
    {"TabIsQuotedAmongTabs",        '\t',  {"a\tb", "c"},                  "\"a\tb\"\tc\n"},
    {"LeadingHashIsQuoted",         ',',   {"#1", "#2"},                   "\"#1\",#2\n"},
    {"NulStaysBare",                ',',   {"1\0"s "2"},                   "1\0"s "2\n"},
    {"NonAsciiStaysBare",           ',',   {"φ1またはφ2"},                 "φ1またはφ2\n"},
};
// clang-format on

class CsvWriterCases : public ::testing::TestWithParam<WriterCase> {};

TEST_P(CsvWriterCases, WritesRow) { EXPECT_EQ(WriteRow(GetParam().fields, GetParam().delimiter), GetParam().row); }

// What the writer writes, the reader reads back as the same fields.
TEST_P(CsvWriterCases, ReadsBackAsTheSameFields) {
  const std::string row = WriteRow(GetParam().fields, GetParam().delimiter);
  MemorySource source(row);
  CsvReader reader(source, std::string_view(&GetParam().delimiter, 1));
  CsvRecord record;
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(std::vector<std::string>(record.fields.begin(), record.fields.end()), GetParam().fields);
  EXPECT_FALSE(record.problems.Any());
}

INSTANTIATE_TEST_SUITE_P(Quoting, CsvWriterCases, ::testing::ValuesIn(kWriterCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RecordCase {
  const char* name;
  char delimiter;
  std::string row;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

// Writes the first `count` fields of the row's record with Fields, or with one Field
// call each, into a row that already holds one field when `after_a_field`.
std::string WriteRecordFields(const RecordCase& c, std::size_t count, bool one_by_one, bool after_a_field) {
  MemorySource source(c.row);
  CsvReader reader(source, std::string_view(&c.delimiter, 1));
  CsvRecord record;
  EXPECT_TRUE(reader.Next(record));
  count = std::min(count, record.fields.size());
  StringSink sink;
  {
    BufferedWriter buffer(sink);
    CsvRowWriter writer(buffer, c.delimiter, "\n");
    if (after_a_field) writer.Field("x");
    if (one_by_one) {
      for (std::size_t field = 0; field < count; ++field) writer.Field(record.fields[field]);
    } else {
      writer.Fields(record, count);
    }
    writer.EndRow();
  }
  return sink.Text();
}

class RecordFieldCases : public ::testing::TestWithParam<RecordCase> {};

// A record's fields copied in one piece are the bytes that writing them one by one gives,
// for every prefix of the fields, at the start of a row or after a field.
TEST_P(RecordFieldCases, WritesTheSameBytesAsFieldByField) {
  for (const bool after_a_field : {false, true}) {
    for (std::size_t count = 0; count <= 4; ++count) {
      SCOPED_TRACE(std::to_string(count) + " fields" + (after_a_field ? " after a field" : ""));
      EXPECT_EQ(WriteRecordFields(GetParam(), count, false, after_a_field),
                WriteRecordFields(GetParam(), count, true, after_a_field));
    }
  }
}

// A record put together by hand may start with '#', which a read one cannot unquoted: the
// copy must not turn the row into a comment line.
TEST(CsvWriterRecordTest, LeadingHashIsQuotedInACopiedRecord) {
  const std::string joined = "#1,2";
  CsvRecord record;
  record.joined = joined;
  record.fields = {record.joined.substr(0, 2), record.joined.substr(3)};
  record.plain_delimiter = ',';
  StringSink sink;
  {
    BufferedWriter buffer(sink);
    CsvRowWriter writer(buffer, ',', "\n");
    writer.Fields(record, 2);
    writer.EndRow();
  }
  EXPECT_EQ(sink.Text(), "\"#1\",2\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Records, RecordFieldCases, ::testing::Values(
    // name                           delim  row
    RecordCase{"PlainCommas",         ',',   "1.5,-0,,ok\n"},
    RecordCase{"PlainSemicolons",     ';',   "1,5;2,5;x;y\n"},
    RecordCase{"PlainTabs",           '\t',  "a;b\t1,5\t風\t\n"},
    RecordCase{"QuotedDelimiter",     ',',   "\"1,5\",2,3\n"},
    RecordCase{"QuotedPlainText",     ',',   "\"1\",2,\"3\"\n"},
    RecordCase{"QuoteInText",         ',',   "12\"3,4\n"},
    RecordCase{"SemicolonAmongCommas",',',   "a;b,c\n"},
    RecordCase{"TabAmongSemicolons",  ';',   "a\tb;c\n"},
    RecordCase{"QuotedLineBreak",     ',',   "\"a\nb\",c\n"},
    RecordCase{"QuotedLeadingHash",   ',',   "\"#1\",2\n"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace tsubasami::batch
