/*
 * Checks the words and figures that describe a measurement check, from single numbers up to the
 * full table, the verdicts and the summary. Most tests start from the texts a user would type:
 * CheckOf converts them and runs the check, and the text functions then turn the one result into
 * Japanese or English. The flight 300, 400, 30, 20, 40, 35 serves as the sound measurement
 * throughout, so its figures recur in the table and in the summary.
 */
#include "present/check_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "calc/convert_texts.h"
#include "calc/measurement_check.h"

namespace tsubasami::present {
namespace {

TMeasurementCheck CheckOf(const TCalcTexts& texts, double reading_error = 0.5) {
  const TextConversion conversion = ConvertTexts(texts);
  // EXPECT_ and not ASSERT_, since a fatal assertion needs a function that returns void.
  EXPECT_TRUE(conversion.Converted());
  return CheckMeasurement(conversion.values, reading_error);
}

// Leaves the names out, so a language's whole value column is compared at once, in row order.
std::vector<std::string> Values(const std::vector<FigureRow>& rows) {
  std::vector<std::string> values;
  for (const FigureRow& row : rows) values.push_back(row.value);
  return values;
}

// The figures of every face round as the answer does, whatever the unit.
TEST(CheckTexts, FiguresRoundTiesToEvenAndMissingOnesAreADash) {
  // 6.25 and 6.75 are exact in binary, so both are true ties: the even neighbours are 6.2 and 6.8.
  EXPECT_EQ(Metres(6.25), "6.2 m");
  EXPECT_EQ(Percent(6.75), "6.8 %");
  EXPECT_EQ(Metres(std::nullopt), "—");
  // An overflowed figure is shown like a missing one, never as "inf".
  EXPECT_EQ(Metres(std::numeric_limits<double>::infinity()), "—");
  // The share is the band over the height: 2.7 / 203.0 is 0.0133, shown as 1.3 %.
  EXPECT_EQ(BandFigure(2.7, 203.0, Language::kJapanese), "±2.7 m（1.3 %）");
  EXPECT_EQ(BandFigure(2.7, 203.0, Language::kEnglish), "±2.7 m (1.3 %)");
  EXPECT_EQ(BandFigure(2.7, std::nullopt, Language::kEnglish), "±2.7 m") << "no share without a height";
  EXPECT_EQ(BandFigure(std::nullopt, 203.0, Language::kJapanese), "—");
}

// The whole table of one flight in both languages: the same figures, each language's
// words and punctuation.
TEST(CheckTexts, TheTableInBothLanguages) {
  // The sight lines cross at 90 - 30 - 20 = 40°. The heights are 24.6 m apart, and 6.1 % is that
  // gap over their sum, 403.4 m, not over either height alone.
  const TMeasurementCheck check = CheckOf({"300", "400", "30", "20", "40", "35"});
  const std::vector<FigureRow> japanese = CheckFigures(check, Language::kJapanese);
  const std::vector<FigureRow> english = CheckFigures(check, Language::kEnglish);
  const std::vector<std::string> japanese_names = {"観測点1からの高さ h1",
                                                   "観測点2からの高さ h2",
                                                   "二つの高さの差（閉合差）",
                                                   "足の位置",
                                                   "足までの水平距離",
                                                   "視線の交わる角",
                                                   "角度を ±0.5° 読み違えたときの答えの幅",
                                                   "いちばん悪い場合"};
  const std::vector<std::string> japanese_values = {"189.4 m",
                                                    "214.0 m",
                                                    "6.1 %（一致している）",
                                                    "第1の線 104.5 m、第2の線 112.9 m",
                                                    "d1 225.7 m、d2 305.6 m",
                                                    "40.0°",
                                                    "±2.7 m（1.3 %）",
                                                    "±4.4 m（2.2 %）"};
  const std::vector<std::string> english_values = {"189.4 m",
                                                   "214.0 m",
                                                   "6.1 % (they agree)",
                                                   "104.5 m along the first line, 112.9 m along the second",
                                                   "d1 225.7 m, d2 305.6 m",
                                                   "40.0°",
                                                   "±2.7 m (1.3 %)",
                                                   "±4.4 m (2.2 %)"};
  // The loop below indexes the expected names by the table's own size, so a differing count has to
  // stop the test here.
  ASSERT_EQ(japanese.size(), japanese_names.size());
  for (std::size_t i = 0; i < japanese.size(); ++i) EXPECT_EQ(japanese[i].name, japanese_names[i]) << i;
  EXPECT_EQ(Values(japanese), japanese_values);
  EXPECT_EQ(Values(english), english_values);
  // The name of this row carries the reading error, here the 0.5 that CheckOf uses by default.
  EXPECT_EQ(english[6].name, "height error for readings off by ±0.5°");
}

struct VerdictCase {
  const char* name;
  TCalcTexts texts;
  TCheckVerdict verdict;
  // The short forms are compared whole, the longer words only searched for a phrase, so the text
  // around that phrase may change without touching this table.
  const char* japanese_short;
  const char* english_short;
  const char* japanese_words;  // a phrase of the words
  const char* english_words;
};

// Each verdict has its short form and its words in both languages, and only its own.
TEST(CheckTexts, EachVerdictSaysItsOwnWords) {
  // clang-format off
  const VerdictCase cases[] = {
      {"closes",           {"300", "400", "30", "20", "40", "35"},   cvClosed,        "一致している",       "they agree",       "10 % 以内で一致",       "agree within 10 %"},
      {"θ exchanged",      {"300", "400", "20", "30", "40", "35"},   cvOpen,          "食い違っている",     "they disagree",    "赤の破線の円が二つとも足を通ります", "both red dashed circles passing through the foot"},
      {"coincident lines", {"100", "100", "45", "45", "45", "45"},   cvWeakGeometry,  "視線がほぼ平行",     "sight lines almost parallel", "交わる角 0.0°", "they cross at 0.0°"},
      {"sign slip",        {"300", "400", "30", "20", "-40", "35"},  cvBehindStation, "観測点の後ろで交わる", "sight lines meet behind a station", "マイナスの符号", "any minus sign"},
      {"station at pad",   {"0", "400", "30", "20", "40", "35"},     cvNoCheck,       "確かめられない",     "no check",         "観測点が発射点にある",   "a station stands at the launch point"},
      {"almost overhead",  {"300", "400", "30", "20", "40", "89.8"}, cvNoCheck,       "確かめられない",     "no check",         "真上から 5° 以内",       "within 5° of the horizon or the zenith"},
      {"heights too large", {"1e308", "1e308", "30", "20", "80", "80"}, cvNoCheck,      "確かめられない",     "no check",         "数として大きすぎて",     "too large to compare"},
  };
  // clang-format on
  for (const VerdictCase& c : cases) {
    // The angles choose the case: 45 + 45 leaves a crossing angle of 0°, and 89.8 lies 0.2° from
    // the zenith, inside the 5° limit. With baselines of 1e308 and tan 80° near 5.67, both heights
    // pass the largest double, about 1.8e308.
    const TMeasurementCheck check = CheckOf(c.texts);
    // Stops at a wrong verdict, because the texts compared below would then belong to another
    // case.
    ASSERT_EQ(check.verdict, c.verdict) << c.name;
    EXPECT_EQ(VerdictShort(check.verdict, Language::kJapanese), c.japanese_short) << c.name;
    EXPECT_EQ(VerdictShort(check.verdict, Language::kEnglish), c.english_short) << c.name;
    // The words need the whole check and not just the verdict: the three cvNoCheck cases share one
    // short form, yet each names its own reason.
    EXPECT_NE(VerdictWords(check, Language::kJapanese).find(c.japanese_words), std::string::npos) << c.name;
    EXPECT_NE(VerdictWords(check, Language::kEnglish).find(c.english_words), std::string::npos) << c.name;
  }
}

// The tooltip's four lines, and the band's reason where a reading error could take an
// elevation past the horizon.
TEST(CheckTexts, SummaryHasFourLines) {
  EXPECT_EQ(
      CheckSummary(CheckOf({"300", "400", "30", "20", "40", "35"}), Language::kJapanese),
      "観測点1からの高さ 189.4 m\n観測点2からの高さ 214.0 m\n二つの高さの差（閉合差） 6.1 %（一致している）\n"
      "角度を ±0.5° 読み違えたときの答えの幅 ±2.7 m（1.3 %）、いちばん悪い場合 ±4.4 m（2.2 %）");
  // With φ1 at -40 the first height turns negative but is still shown. The closure has only a
  // dash, with the verdict in brackets, and the band gives its reason in place of both figures, so
  // the line count stays at four.
  EXPECT_EQ(CheckSummary(CheckOf({"300", "400", "30", "20", "-40", "35"}), Language::kEnglish),
            "station 1 height -189.4 m\nstation 2 height 214.0 m\n"
            "difference of the two heights (closure) — (sight lines meet behind a station)\n"
            "height error for readings off by ±0.5° — (readings this far off could take an elevation past 0° or "
            "90°)");
}

TEST(CheckTexts, FrameTextsInBothLanguages) {
  EXPECT_EQ(FrameTexts(Language::kJapanese).menu, "測定の確認…");
  EXPECT_EQ(FrameTexts(Language::kEnglish).title, "Measurement check");
  // The legend has to name the red dashed circles, because the words for an open check send the
  // reader to them.
  EXPECT_NE(FrameTexts(Language::kJapanese).plan_legend.find("赤の破線の円"), std::string_view::npos);
}

}  // namespace
}  // namespace tsubasami::present
