#include "batch/column_names.h"

#include <gtest/gtest.h>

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
    {"memo",             kNone}, {"L 1",           kNone}, {"L1m",             kNone}, {"[m]",           kNone},
    {"",                 kNone}, {"L1[m",          kNone}, {"phi12",           kNone}, {"\xFF" "L1",    kNone},
};
// clang-format on

class NameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameCases, NamesInputOrNone) { EXPECT_EQ(InputNamedBy(GetParam().name), GetParam().input); }

INSTANTIATE_TEST_SUITE_P(Names, NameCases, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

using Kind = FirstRowReading::Kind;

TEST(FirstRowTest, MapsColumnsInAnyOrderAndCountsOthers) {
  const std::vector<std::string> names = {"班", "φ2", "L1", "θ1", "L2", "phi1", "T2", "メモ"};
  const FirstRowReading reading = ReadFirstRow(names);
  ASSERT_EQ(reading.kind, Kind::kColumnNames);
  EXPECT_EQ(reading.map.column_of_input, (std::array<std::size_t, 6>{2, 4, 3, 6, 5, 1}));
  EXPECT_EQ(reading.map.width, 8u);
}

TEST(FirstRowTest, RowNamingNoInputIsData) {
  EXPECT_EQ(ReadFirstRow(std::vector<std::string>{"x", "x", "x", "x", "x", "x"}).kind, Kind::kData);
  EXPECT_EQ(ReadFirstRow(std::vector<std::string>{"100", "100", "45", "45", "45", "45"}).kind, Kind::kData);
  EXPECT_EQ(ReadFirstRow(std::vector<std::string>{}).kind, Kind::kData);
}

TEST(FirstRowTest, SomeInputsOrADoubleAreBadNames) {
  const FirstRowReading missing = ReadFirstRow(std::vector<std::string>{"L1", "x"});
  EXPECT_EQ(missing.kind, Kind::kBadColumnNames);
  EXPECT_NE(missing.problem.find("missing: L2, θ1, θ2, φ1, φ2"), std::string::npos) << missing.problem;
  const FirstRowReading doubled = ReadFirstRow(std::vector<std::string>{"L1", "L2", "θ1", "θ2", "φ1", "φ2", "p2"});
  EXPECT_EQ(doubled.kind, Kind::kBadColumnNames);
  EXPECT_NE(doubled.problem.find("more than once: φ2"), std::string::npos) << doubled.problem;
  EXPECT_EQ(doubled.problem.find("missing"), std::string::npos) << doubled.problem;
}

}  // namespace
}  // namespace tsubasami::batch
