// The sheets' description, checked from its geometry: nothing off the page, no two
// text runs over each other, every run fitting its box, every flight recorded once,
// every competitor on every station's form, and the words of the language.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "session/sheets/sheets.h"
#include "tests/session/session_fixture.h"

namespace tsubasami::session {
namespace {

using present::Language;
using testing::FlightOf;
using testing::Lost;
using testing::Read;
using testing::ReadPhi;

// A national contest's size: 150 competitors in 30 teams, two events, two attempts
// each, every seventh flight with a station lost; long names to be cut.
Session ContestSession(Method method) {
  Session s;
  s.title = "全国大会 2025";
  s.date = "2025-08-01";
  s.setup = method == Method::kBaseline ? Setup{.method = Method::kBaseline,
                                                .baseline = "200",
                                                .eye_height = {"1.5", "1.4"},
                                                .rule = LostRule::kReflight}
                                        : Setup{.method = Method::kTwoLine, .l1 = "300", .l2 = "400"};
  s.events = {{.name = "高度", .kind = EventKind::kHighest},
              {.name = "目標", .kind = EventKind::kTarget, .target = "150"}};
  // Five bibs in a row make a team: i = 0 to 4 gives 班1, and i = 145 to 149 gives 班30. With two
  // events and two attempts each this comes to 600 flights.
  for (int i = 0; i < 150; ++i) {
    const std::string bib = std::to_string(i + 1);
    const std::string name =
        i % 10 == 0 ? "とても長い名前の参加者さんとても長い名前の参加者さん" : "参加者 " + bib;
    s.roster.push_back({.bib = bib, .name = name, .team = "班" + std::to_string(i / 5 + 1)});
    for (const Event& event : s.events) {
      for (int attempt = 1; attempt <= 2; ++attempt) {
        // The elevations stay between 30 and 69 degrees: i = 0, attempt 1 gives 31, and i = 5,
        // attempt 1 gives 30 + 36 = 66.
        const std::string phi = std::to_string(30 + (i * 7 + attempt) % 40);
        Flight f = method == Method::kBaseline
                       ? FlightOf(bib, ReadPhi(phi), ReadPhi("45"), attempt, event.name)
                       : FlightOf(bib, Read("30", phi), Read("20", "35"), attempt, event.name);
        // Loses station 2 for i = 6 on attempt 1 and for i = 5 on attempt 2, for example, and in
        // both events, as the event has no part in the sum.
        if ((i + attempt) % 7 == 0) f.stations[1] = Lost();
        s.flights.push_back(f);
      }
    }
  }
  return s;
}

// The standings and the sheets get the same results, evaluated once from the same session. The
// results refer to that session, so the three must stay together.
std::vector<SheetPage> Describe(const Session& s, Language language) {
  const std::vector<FlightResult> results = EvaluateFlights(s);
  return DescribeSheets(s, results, ComputeStandings(s, results), language);
}

// True if the box lies within the page less its margin on all four sides. A negative width or
// height fails too, since it could otherwise pass for a box that fits.
bool Inside(double x, double y, double width, double height) {
  constexpr double kEdge = 5.0;  // what a printer leaves white
  return x >= kEdge && y >= kEdge && width >= 0 && height >= 0 && x + width <= kPageWidthMm - kEdge &&
         y + height <= kPageHeightMm - kEdge;
}

// Two boxes overlap only if they do so both across and down. The tolerance absorbs rounding where
// cells share an edge: a box from 10 to 30 and one from 30 to 50 give 30 > 30 + 1e-9, which is
// false.
bool Overlap(const SheetText& a, const SheetText& b) {
  constexpr double kTouch = 1e-9;  // boxes that only touch do not overlap
  return a.x + a.width > b.x + kTouch && b.x + b.width > a.x + kTouch && a.y + a.height > b.y + kTouch &&
         b.y + b.height > a.y + kTouch;
}

// Checks every page and goes on after a failure, so one run reports all the faulty boxes, lines
// and texts with their page, counted from 0.
void ExpectSoundGeometry(const std::vector<SheetPage>& pages) {
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const SheetPage& page = pages[p];
    for (const SheetBox& box : page.boxes)
      EXPECT_TRUE(Inside(box.x, box.y, box.width, box.height)) << "page " << p;
    for (const SheetLine& line : page.lines) {
      // A line may be drawn in either direction, so its smaller ends and absolute lengths make the
      // box to test.
      EXPECT_TRUE(Inside(std::min(line.x1, line.x2), std::min(line.y1, line.y2), std::abs(line.x2 - line.x1),
                         std::abs(line.y2 - line.y1)))
          << "page " << p;
    }
    for (std::size_t i = 0; i < page.texts.size(); ++i) {
      const SheetText& t = page.texts[i];
      EXPECT_TRUE(Inside(t.x, t.y, t.width, t.height)) << "page " << p << ": " << t.text;
      EXPECT_FALSE(t.text.empty()) << "page " << p;
      EXPECT_GE(t.size_pt, 5.0) << t.text;
      // The width is the estimate of the sheets' own code, not a measurement of a printed font.
      EXPECT_LE(EstimatedTextWidthMm(t.text, t.size_pt), t.width + 1e-9) << "page " << p << ": " << t.text;
      // A point is 25.4/72 mm, and a run needs 1.2 times its size in height: 10 pt needs 4.23 mm.
      EXPECT_LE(t.size_pt * 25.4 / 72 * 1.2, t.height + 1e-9) << "page " << p << ": " << t.text;
      // Starting at i + 1 compares each pair once and never a run with itself.
      for (std::size_t j = i + 1; j < page.texts.size(); ++j)
        EXPECT_FALSE(Overlap(t, page.texts[j]))
            << "page " << p << ": \"" << t.text << "\" and \"" << page.texts[j].text << "\"";
    }
  }
}

// Joins the runs in the page's order, each ended by a line break. A search can thus ask for
// neighbouring runs, such as a table row, and for the end of a run.
std::string AllText(const SheetPage& page) {
  std::string text;
  for (const SheetText& t : page.texts) text += t.text + "\n";
  return text;
}

TEST(Sheets, KeepEveryRunOnThePageAndClearOfTheOthers) {
  // Both methods and both languages are laid out, as the columns differ with the one and the
  // lengths of the words with the other.
  for (const Method method : {Method::kTwoLine, Method::kBaseline}) {
    const Session s = ContestSession(method);
    ExpectSoundGeometry(Describe(s, Language::kJapanese));
    ExpectSoundGeometry(Describe(s, Language::kEnglish));
  }
}

TEST(Sheets, RecordEveryFlightOnceThreeToAPage) {
  const Session s = ContestSession(Method::kBaseline);
  const std::vector<SheetPage> pages = Describe(s, Language::kJapanese);
  std::map<std::size_t, int> recorded;
  std::size_t record_pages = 0;
  for (const SheetPage& page : pages) {
    if (page.kind != SheetKind::kFlightRecord) continue;
    ++record_pages;
    EXPECT_LE(page.flights.size(), 3u);
    for (const std::size_t f : page.flights) {
      ++recorded[f];
      const std::string text = AllText(page);
      // The line break keeps bib 1 from being found in a run that reads 12.
      EXPECT_NE(text.find(s.flights[f].bib + "\n"), std::string::npos);
    }
  }
  EXPECT_EQ(recorded.size(), s.flights.size());
  for (const auto& [flight, times] : recorded) EXPECT_EQ(times, 1) << flight;
  // Adding 2 before dividing rounds up: 600 flights need 200 pages, and 601 would need 201. With
  // at most three flights a page, only the last page may be partly filled.
  EXPECT_EQ(record_pages, (s.flights.size() + 2) / 3);
}

TEST(Sheets, PrintEveryBibOnEveryStationsForm) {
  const Session s = ContestSession(Method::kTwoLine);
  const std::vector<SheetPage> pages = Describe(s, Language::kJapanese);
  std::map<std::string, int> bibs_on_forms;
  for (const SheetPage& page : pages) {
    if (page.kind != SheetKind::kStationForm) continue;
    // Whole runs are counted, so bib 1 gains nothing from a run that reads 10. A run with the same
    // digits may stand elsewhere on a form, hence the test for at least 4.
    for (const SheetText& t : page.texts) bibs_on_forms[t.text] += 1;
  }
  // Two events × two stations.
  for (const Competitor& c : s.roster) EXPECT_GE(bibs_on_forms[c.bib], 4) << c.bib;
  const auto tangent = std::count_if(pages.begin(), pages.end(),
                                     [](const SheetPage& p) { return p.kind == SheetKind::kTangentTable; });
  EXPECT_EQ(tangent, 0);  // the two-line method has no tangent table
}

TEST(Sheets, GiveTheBaselineATangentTablePerStation) {
  const Session s = ContestSession(Method::kBaseline);
  std::vector<std::string> tables;
  for (const SheetPage& page : Describe(s, Language::kJapanese))
    if (page.kind == SheetKind::kTangentTable) tables.push_back(AllText(page));
  // The assertion guards the two indexes below.
  ASSERT_EQ(tables.size(), 2u);
  // 45°: tan 1.0000, 100·1 + the station's eye height.
  EXPECT_NE(tables[0].find("45\n1.0000\n101.5\n"), std::string::npos) << tables[0];
  EXPECT_NE(tables[1].find("45\n1.0000\n101.4\n"), std::string::npos);
  EXPECT_NE(tables[0].find("89\n57.2900\n"), std::string::npos);
  // A small angle shows the rounding: 100 × 0.01746 + 1.5 = 3.246, printed as 3.2.
  EXPECT_NE(tables[0].find("1\n0.0175\n3.2\n"), std::string::npos);
  EXPECT_NE(tables[0].find("目の高さ 観測点1 1.5 m、観測点2 1.4 m"), std::string::npos);
}

TEST(Sheets, SpeakTheLanguageAsked) {
  Session s = testing::TwoLineSession();
  // A single flight with station 2 lost, under the default rule of no score, is enough to bring
  // out both the word for lost and the full reason.
  s.flights = {FlightOf("1", Read("30", "40"), Lost())};
  const std::vector<SheetPage> ja = Describe(s, Language::kJapanese);
  const std::vector<SheetPage> en = Describe(s, Language::kEnglish);
  ASSERT_EQ(ja.size(), en.size());
  std::string ja_text, en_text;
  for (const SheetPage& page : ja) ja_text += AllText(page);
  for (const SheetPage& page : en) en_text += AllText(page);
  for (const char* word : {"飛行記録", "順位表", "観測点1 記録用紙", "記録係の署名", "審判・先生の署名", "ロスト",
                           "記録なし：観測点2がロスト"})
    EXPECT_NE(ja_text.find(word), std::string::npos) << word;
  for (const char* word : {"Flight record", "Standings", "Station 1 form", "Recorder's signature", "lost",
                           "no score: station 2 lost the track"})
    EXPECT_NE(en_text.find(word), std::string::npos) << word;
  // The page number has to be the last run added to the last page, and it counts from 1.
  EXPECT_EQ(ja.back().texts.back().text, std::to_string(ja.size()) + " / " + std::to_string(ja.size()));
}

}  // namespace
}  // namespace tsubasami::session
