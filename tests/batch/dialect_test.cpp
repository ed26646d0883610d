#include "batch/dialect.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "batch/io/byte_stream.h"
#include "calc/decimal_separator.h"
#include "trickle_source.h"

namespace tsubasami::batch {
namespace {

struct DialectCase {
  const char* name;
  std::string input;
  char forced;
  char delimiter;
  LineEnd line_end;
  bool utf8;
  std::vector<std::string> fields;  // of every record, one after the other
};

void PrintTo(const DialectCase& c, std::ostream* os) { *os << c.name; }

const std::string kLongComment = "# " + std::string(100000, 'x') + "\n";
const std::string kLongField = std::string(100000, ' ') + "1";

// clang-format off
const DialectCase kDialectCases[] = {
    // name                           input                                      forced  delimiter  line end        utf8   fields
    {"CommaNames",                    "L1,L2,θ1,θ2,φ1,φ2\n",                     '\0',   ',',       LineEnd::kLf,   true,  {"L1", "L2", "θ1", "θ2", "φ1", "φ2"}},
    {"SemicolonNamesCrLf",            "L1;L2;θ1;θ2;φ1;φ2\r\n",                   '\0',   ';',       LineEnd::kCrLf, true,  {"L1", "L2", "θ1", "θ2", "φ1", "φ2"}},
    {"SemicolonBeforeCommaDecimals",  "1,5;2,5;45;45;45;45\n",                   '\0',   ';',       LineEnd::kLf,   true,  {"1,5", "2,5", "45", "45", "45", "45"}},
    {"CommaWhenSemicolonIsInANote",   "100,100,45,45,45,45,a; b\n",              '\0',   ',',       LineEnd::kLf,   true,  {"100", "100", "45", "45", "45", "45", "a; b"}},
    {"CommaNamesWithSemicolonInName", "L1,L2,θ1,θ2,φ1,φ2,a;b\n",                 '\0',   ',',       LineEnd::kLf,   true,  {"L1", "L2", "θ1", "θ2", "φ1", "φ2", "a;b"}},
    {"TabWinsOverCommaDecimals",      "100\t1,5\t45\r",                          '\0',   '\t',      LineEnd::kCr,   true,  {"100", "1,5", "45"}},
    {"QuotedTabDecidesNothing",       "\"a\tb\",c\n",                            '\0',   ',',       LineEnd::kLf,   true,  {"a\tb", "c"}},
    {"BlankAndCommentLinesSkipped",   "\n# a,b\n1\t2\n",                         '\0',   '\t',      LineEnd::kLf,   true,  {"1", "2"}},
    {"TabAfterLongComments",          kLongComment + kLongComment + "1\t2\n",    '\0',   '\t',      LineEnd::kLf,   true,  {"1", "2"}},
    {"TabAfterLongFirstField",        kLongField + "\t2\n",                      '\0',   '\t',      LineEnd::kLf,   true,  {kLongField, "2"}},
    {"StrayQuoteHidesNoTab",          "x\"y\t2\n",                               '\0',   '\t',      LineEnd::kLf,   true,  {"x\"y", "2"}},
    {"NoDelimiterMeansComma",         "1\n",                                     '\0',   ',',       LineEnd::kLf,   true,  {"1"}},
    {"ForcedDelimiter",               "a,b;c\n",                                 ';',    ';',       LineEnd::kLf,   true,  {"a,b", "c"}},
    {"NoLineEndWritesLf",             "a,b",                                     '\0',   ',',       LineEnd::kLf,   true,  {"a", "b"}},
    {"ShiftJisAfterTheFirstRowIsUnseen","a\n\x83\xC6\n",                       '\0',   ',',       LineEnd::kLf,   true,  {"a", "\x83\xC6"}},
    {"ShiftJisIsNotUtf8",             "\x83\xC6" "1,\x83\xD3" "1\n",             '\0',   ',',       LineEnd::kLf,   false, {"\x83\xC6" "1", "\x83\xD3" "1"}},
};
// clang-format on

class DialectCases : public ::testing::TestWithParam<DialectCase> {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
};

void ExpectDialect(ByteSource& source, CsvReaderLimits limits) {
  const DialectCase& c = ::testing::TestWithParam<DialectCase>::GetParam();
  DialectReader reader(source, c.forced, limits);
  EXPECT_EQ(reader.GetDialect().delimiter, c.delimiter);
  EXPECT_EQ(reader.GetDialect().line_end, c.line_end);
  EXPECT_EQ(reader.GetDialect().utf8, c.utf8);
  CsvRecord record;
  std::vector<std::string> fields;
  while (reader.Next(record)) fields.insert(fields.end(), record.fields.begin(), record.fields.end());
  EXPECT_EQ(fields, c.fields);
}

TEST_P(DialectCases, TellsDialectAndReadsFromTheStart) {
  MemorySource source(GetParam().input);
  ExpectDialect(source, {});
}

TEST_P(DialectCases, SameWithSmallBuffersAndTinyReads) {
  test_support::TrickleSource source(GetParam().input, 3);
  ExpectDialect(source, {.buffer_bytes = 5});
}

INSTANTIATE_TEST_SUITE_P(Inputs, DialectCases, ::testing::ValuesIn(kDialectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bytes looked at end where the record limit does, here inside θ (two bytes).
TEST(DialectTest, UtfEightCutAtTheEndOfWhatIsLookedAtIsStillUtfEight) {
  const std::string input = "ab,θ\n";
  MemorySource source(input);
  DialectReader reader(source, '\0', {.max_record_bytes = 0, .buffer_bytes = 4});
  EXPECT_TRUE(reader.GetDialect().utf8);
}

}  // namespace
}  // namespace tsubasami::batch
