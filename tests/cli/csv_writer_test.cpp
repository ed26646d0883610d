/*
 * Checks the exact bytes CsvRowWriter produces for a row, and that CsvReader turns them back into
 * the same fields. WriteRow sends a list of fields through the writer and a buffer into a string,
 * and both tests run it over one table of cases. The first pins down where quotes appear, the
 * second that no field changes on the way.
 */
#include "cli/csv_writer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "cli/buffered_writer.h"
#include "cli/byte_stream.h"
#include "cli/csv_reader.h"

namespace tsubasami::cli {
namespace {

using namespace std::string_literals;

// row includes the "\n" that WriteRow passes as line end. A # is quoted only at the start of the
// row, where the reader would take the line for a comment: #1 and #2 become "#1",#2.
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
    // Nothing here flushes by hand, so the buffer lives in an inner block and is destroyed before
    // the sink's text is read.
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
  // The length 1 is given because no NUL follows the single char. With only the row's own
  // delimiter, 1,5 in a semicolon row comes back as one field.
  CsvReader reader(source, std::string_view(&GetParam().delimiter, 1));
  CsvRecord record;
  ASSERT_TRUE(reader.Next(record));
  EXPECT_EQ(std::vector<std::string>(record.fields.begin(), record.fields.end()), GetParam().fields);
  // Equal fields alone do not prove a well-formed row: the reader joins text after a closing quote
  // to the field and reports it only in problems.
  EXPECT_FALSE(record.problems.Any());
}

INSTANTIATE_TEST_SUITE_P(Quoting, CsvWriterCases, ::testing::ValuesIn(kWriterCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsubasami::cli
