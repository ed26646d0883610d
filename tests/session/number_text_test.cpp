// The file's form of figures and the standings' decimetres.
#include <gtest/gtest.h>

#include "session/number_text.h"

namespace tsubasami::session {
namespace {

TEST(NumberText, ExchangesTheFullStopAndTheLocalesSeparator) {
  EXPECT_EQ(FileToLocale("1.5", ','), "1,5");
  EXPECT_EQ(FileToLocale("1,5", ','), "1.5");  // a comma in the file stays wrong
  EXPECT_EQ(FileToLocale("1.5", '.'), "1.5");
  EXPECT_EQ(LocaleToFile("1,5", ','), "1.5");
  EXPECT_EQ(LocaleToFile(FileToLocale("12.5,3", ','), ','), "12.5,3");
}

TEST(NumberText, CountsHeightTextsInDecimetres) {
  // clang-format off
  const struct { const char* text; std::optional<std::int64_t> decimetres; } cases[] = {
      {"70.7",            707},
      {"0.0",             0},
      {"999999999999.9",  9999999999999},   // just below 10^12 m
      {"1000000000000.0", std::nullopt},    // 10^12 m: beyond any flight
      {"1.000000000000000030400000000000000000000e+40", std::nullopt},
      {"-0.0",            std::nullopt},
      {"70",              std::nullopt},    // not the answer's layout
      {"70.75",           std::nullopt},
      {"+INF",            std::nullopt},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(DecimetresOf(c.text), c.decimetres) << c.text;
}

TEST(NumberText, ReadsTargetsOfAtMostOneDecimal) {
  // clang-format off
  const struct { const char* text; std::optional<std::int64_t> decimetres; } cases[] = {
      {"100",     1000},  {" 99.5 ", 995},   {"0.1", 1},
      {"0",       std::nullopt},  {"99.55", std::nullopt},  {"-1", std::nullopt},
      {"1e2",     std::nullopt},  {"100.",  std::nullopt},  {".5", std::nullopt},
      {"",        std::nullopt},  {"1,5",   std::nullopt},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(TargetDecimetres(c.text), c.decimetres) << c.text;
}

TEST(NumberText, WritesDecimetresAsMetres) {
  EXPECT_EQ(DecimetreText(707), "70.7");
  EXPECT_EQ(DecimetreText(5), "0.5");
  EXPECT_EQ(DecimetreText(0), "0.0");
  EXPECT_EQ(DecimetreText(-5), "-0.5");
  EXPECT_EQ(DecimetreText(123456789012345), "12345678901234.5");
}

}  // namespace
}  // namespace tsubasami::session
