/*
 * Checks how a table's first row and the --columns text are turned into positions for six inputs,
 * numbered 0 to 5 as L1, L2, θ1, θ2, φ1, φ2. InputNamedBy is tried on single names; ReadFirstRow
 * is then tried on whole rows, where the answer is a column map, plain data or a problem text.
 * ReadColumnChoice takes the six columns as letters or as names and reports a refusal through the
 * string passed to it.
 */
#include "batch/column_names.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tsubasami::batch {
namespace {

struct NameCase {
  const char* name;
  std::optional<std::size_t> input;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

constexpr std::optional<std::size_t> kNone;

// clang-format off
const NameCase kNameCases[] = {
    // name              input
    {"L1",               0},     {"l2",            1},     {" L1 ",            0},   {"\tL2\t",        1},
    {"L1[m]",            0},     {"L1 (m)",        0},     {"L1［ｍ］",         0},   {"Ｌ１",          0},
    {"\u3000L1\u3000",   0},     {"θ1",            2},     {"Θ1",              2},   {"ϑ1",            2},
    {"theta1",           2},     {"THETA2",        3},     {"T1",              2},   {"t2",            3},
    {"θ1[度]",           2},     {"θ１",           2},     {"φ1",              4},   {"Φ1",            4},
    {"ϕ2",               5},     {"phi2",          5},     {"P1",              4},   {"ｐ２［度］",     5},
    {"φ2 (deg)",         5},     {"L3",            kNone}, {"班",              kNone}, {"θ",            kNone},
    {"memo",             kNone}, {"L 1",           0}, {"L1m",             kNone}, {"[m]",           kNone},
    {"",                 kNone}, {"L1[m",          kNone}, {"phi12",           kNone}, {"\xFF" "L1",    kNone},
    {"距離1",            0},     {"距離２",        1},     {"distance 1",      0},   {"Distance2 [m]",  1},
    {"水平角1",          2},     {"方位角 2",      3},     {"azimuth1",        2},   {"Horizontal angle 2", 3},
    {"θ1\n[度]",         2},     {"θ2\r\n(°)",     3},     {"仰角1",           4},   {"高度角２［度］",  5},
    {"elevation 1",      4},     {"Elevation angle 2", 5}, {"距離",           kNone}, {"仰角3",         kNone},
};
// clang-format on

class NameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameCases, NamesInputOrNone) { EXPECT_EQ(InputNamedBy(GetParam().name), GetParam().input); }

// Cases are named by position, since test names may hold only letters, digits and underscores, and
// these names hold blanks, signs and even an invalid byte.
INSTANTIATE_TEST_SUITE_P(Names, NameCases, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

using Kind = FirstRowReading::Kind;

TEST(FirstRowTest, MapsColumnsInAnyOrderAndCountsOthers) {
  const std::vector<std::string> names = {"班", "φ2", "L1", "θ1", "L2", "phi1", "T2", "メモ"};
  const FirstRowReading reading = ReadFirstRow(names);
  ASSERT_EQ(reading.kind, Kind::kColumnNames);
  // Indexed by input and holding the column: L1 stands third, so entry 0 is 2, and φ2 stands
  // second, so entry 5 is 1.
  EXPECT_EQ(reading.map.column_of_input, (std::array<std::size_t, 6>{2, 4, 3, 6, 5, 1}));
  EXPECT_EQ(reading.map.width, 8u);
}

TEST(FirstRowTest, RowNamingNoInputIsData) {
  EXPECT_EQ(ReadFirstRow(std::vector<std::string>{"x", "x", "x", "x", "x", "x"}).kind, Kind::kData);
  EXPECT_EQ(ReadFirstRow(std::vector<std::string>{"100", "100", "45", "45", "45", "45"}).kind, Kind::kData);
  EXPECT_EQ(ReadFirstRow(std::vector<std::string>{}).kind, Kind::kData);
}

TEST(FirstRowTest, TheToolsOwnColumnsAreFoundToBeReplaced) {
  const std::vector<std::string> names = {
      "班",           "L1",  "L2", "θ1", "θ2", "φ1", "φ2", "outcome", "answer", "note", "station1_height",
      "height_error", "メモ"};
  const FirstRowReading reading = ReadFirstRow(names);
  ASSERT_EQ(reading.kind, Kind::kColumnNames);
  // The range is half-open: columns 7 to 11 are the tool's own, and taking these 5 from 13 leaves
  // the width of 8.
  EXPECT_EQ(reading.map.tool_columns.begin, 7u);
  EXPECT_EQ(reading.map.tool_columns.end, 12u);
  EXPECT_EQ(reading.map.width, 8u);  // 班, the six inputs, メモ
}

TEST(ColumnChoiceTest, LettersOrNames) {
  std::string problem;
  const std::optional<ColumnChoice> letters = ReadColumnChoice("D,E,F,G,H,AA", problem);
  ASSERT_TRUE(letters && letters->letters);
  // Columns count from 0, so Z is 25 and AA, the one after it, is 26.
  EXPECT_EQ(*letters->letters, (std::array<std::size_t, 6>{3, 4, 5, 6, 7, 26}));
  const std::optional<ColumnChoice> names = ReadColumnChoice("d1,d2,D,E,F,G", problem);
  // A piece with a digit, such as d1, makes the whole list names, so D stays a text and does not
  // become column 3.
  ASSERT_TRUE(names && !names->letters);
  EXPECT_EQ(names->names[2], "D");
  EXPECT_FALSE(ReadColumnChoice("A,B,C", problem));
  EXPECT_NE(problem.find("--columns"), std::string::npos);
  EXPECT_FALSE(ReadColumnChoice("A,B,,D,E,F", problem));
  // 24 * 676 + 6 * 26 + 4 = 16384, less 1 as columns count from 0; lower case counts like upper.
  EXPECT_EQ(ColumnOfLetters("xfd"), 16383u);
  EXPECT_EQ(ColumnOfLetters("A1"), std::nullopt);
}

TEST(FirstRowTest, SomeInputsOrADoubleAreBadNames) {
  // One recognised name is enough to make the row a heading, so the gaps become a problem instead
  // of the row being read as data.
  const FirstRowReading missing = ReadFirstRow(std::vector<std::string>{"L1", "x"});
  EXPECT_EQ(missing.kind, Kind::kBadColumnNames);
  EXPECT_NE(missing.problem.find("missing: L2, θ1, θ2, φ1, φ2"), std::string::npos) << missing.problem;
  // p2 and φ2 both name input 5, so all six inputs are present and only the double is reported.
  const FirstRowReading doubled = ReadFirstRow(std::vector<std::string>{"L1", "L2", "θ1", "θ2", "φ1", "φ2", "p2"});
  EXPECT_EQ(doubled.kind, Kind::kBadColumnNames);
  EXPECT_NE(doubled.problem.find("more than once: φ2"), std::string::npos) << doubled.problem;
  EXPECT_EQ(doubled.problem.find("missing"), std::string::npos) << doubled.problem;
}

}  // namespace
}  // namespace tsubasami::batch
