// The session file: a round trip, what the reader fills in, and the refusals with their place.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "session/session_file.h"
#include "session/session_texts.h"
#include "tests/session/session_fixture.h"

namespace tsubasami::session {
namespace {

using testing::FlightOf;
using testing::Lost;
using testing::Read;

// A session with the values a careless round trip would damage: quotes and a line break that JSON
// must escape, a target event, a re-flight, and an attempt above 1.
Session Everything() {
  Session s = testing::TwoLineSession(LostRule::kReflight);
  s.title = "校内ロケット大会 \"夏\"";
  s.date = "2025-07-12";
  s.setup.baseline = "200";  // kept although the method does not use it
  s.events.push_back({.name = "目標", .kind = EventKind::kTarget, .target = "100.5"});
  Flight reflight = FlightOf("2", Read("30", "40"), Read("20", "35"), 1, "目標");
  reflight.reflight = true;
  reflight.note = "風が強い\n2 行目";
  // The empty angle must come back empty, and the lost station must keep the elevation typed
  // beside it; neither may be tidied away.
  s.flights = {FlightOf("1", Read("30", "40"), Lost()), reflight,
               FlightOf("3", Read("", "40"), {.lost = true, .phi = "7"}, 3)};
  return s;
}

// Equality is checked twice, on the session and on the text written from it again, so that reading
// and writing undo each other in both directions.
TEST(SessionFile, ReadsBackWhatItWrote) {
  const Session s = Everything();
  const std::string text = WriteSessionFile(s);
  const SessionReadResult read = ReadSessionFile(text);
  // The message is built only when the assertion fails, that is, when the variant does hold a
  // FileError; on success this get would throw.
  ASSERT_TRUE(std::holds_alternative<Session>(read))
      << FileErrorText(std::get<FileError>(read), present::Language::kEnglish);
  EXPECT_EQ(std::get<Session>(read), s);
  EXPECT_EQ(WriteSessionFile(std::get<Session>(read)), text);
  Session baseline = testing::BaselineSession();
  // One eye height is given and the other left empty, so the pair must keep both its places.
  baseline.setup.eye_height = {"1.5", ""};
  // A refusal here would end the test through the exception std::get throws, as no assertion looks
  // at the variant first.
  EXPECT_EQ(std::get<Session>(ReadSessionFile(WriteSessionFile(baseline))), baseline);
  EXPECT_EQ(std::get<Session>(ReadSessionFile(WriteSessionFile(Session{}))), Session{});
}

TEST(SessionFile, StartsWithItsFormatAndVersion) {
  const std::string text = WriteSessionFile(Session{});
  // This pins the order of the first two members and the indent of two spaces, not just their
  // presence.
  EXPECT_TRUE(text.starts_with("{\n  \"format\": \"tsubasami-session\",\n  \"version\": 1,\n")) << text;
  EXPECT_TRUE(LooksLikeSessionFile(text));
  // A byte order mark and white space may stand before the opening brace.
  EXPECT_TRUE(LooksLikeSessionFile("\xEF\xBB\xBF \n{"));
  EXPECT_FALSE(LooksLikeSessionFile("bib,name\n"));
}

// The input leaves out the method, the rule, the attempt and the second station, and gives some
// figures as JSON numbers and one as a string; both forms end up as text.
TEST(SessionFile, FillsInWhatIsLeftOutAndTakesNumbersAsText) {
  const SessionReadResult read = ReadSessionFile(
      R"({"format": "tsubasami-session", "version": 1,
          "setup": {"l1": 300, "l2": "400"},
          "flights": [{"bib": "1", "stations": [{"theta": 30, "phi": 4.0e1}]}]})");
  ASSERT_TRUE(std::holds_alternative<Session>(read));
  const Session& s = std::get<Session>(read);
  EXPECT_EQ(s.setup.method, Method::kTwoLine);
  EXPECT_EQ(s.setup.rule, LostRule::kNoScore);
  EXPECT_EQ(s.setup.l1, "300");
  EXPECT_EQ(s.flights[0].attempt, 1);
  // The number keeps the spelling it has in the file: 4.0e1 is not turned into 40.
  EXPECT_EQ(s.flights[0].stations[0].phi, "4.0e1");
  EXPECT_EQ(s.flights[0].stations[1], StationReading{});
}

// One refused input with the error expected for it. The path names the member at fault, with list
// places counted from 0; it is empty where the document as a whole is refused.
struct Refusal {
  const char* name;
  std::string json;
  FileErrorKind kind;
  std::string path;
};

TEST(SessionFile, RefusesWhatTheFormatDoesNotSayAndNamesThePlace) {
  // The head leaves its object open, so each case that uses it adds one member and the closing
  // brace. Format and version are then right, and the refusal must come from that member.
  const std::string head = R"({"format": "tsubasami-session", "version": 1, )";
  // clang-format off
  const Refusal cases[] = {
      {"not JSON",          "{\"format\": ",                                   FileErrorKind::kJson,          ""},
      {"no format",         R"({"version": 1})",                               FileErrorKind::kNotASession,   ""},
      {"an array",          "[]",                                              FileErrorKind::kNotASession,   ""},
      {"another format",    R"({"format": "other", "version": 1})",           FileErrorKind::kNotASession,   ""},
      {"newer",             R"({"format": "tsubasami-session", "version": 2})", FileErrorKind::kNewerVersion, "version"},
      {"no version",        R"({"format": "tsubasami-session"})",             FileErrorKind::kBadVersion,    "version"},
      {"version 1.0",       R"({"format": "tsubasami-session", "version": 1.0})", FileErrorKind::kBadValue,  "version"},
      {"unknown top",       head + R"("flight": []})",                        FileErrorKind::kUnknownMember, "flight"},
      {"unknown method",    head + R"("setup": {"method": "laser"}})",        FileErrorKind::kBadValue,      "setup.method"},
      {"unknown rule",      head + R"("setup": {"rule": "retry"}})",          FileErrorKind::kBadValue,      "setup.rule"},
      {"three eyes",        head + R"("setup": {"eye_heights": ["1", "1", "1"]}})", FileErrorKind::kBadValue, "setup.eye_heights"},
      {"event kind",        head + R"("events": [{"name": "a", "kind": "fast"}]})", FileErrorKind::kBadValue, "events[0].kind"},
      {"bib a list",        head + R"("roster": [{"bib": []}]})",             FileErrorKind::kWrongType,     "roster[0].bib"},
      {"attempt 0",         head + R"("flights": [{"attempt": 0}]})",         FileErrorKind::kBadValue,      "flights[0].attempt"},
      {"attempt a text",    head + R"("flights": [{"attempt": "1"}]})",       FileErrorKind::kWrongType,     "flights[0].attempt"},
      {"typo in a station", head + R"("flights": [{}, {"stations": [{}, {"phy": "1"}]}]})", FileErrorKind::kUnknownMember, "flights[1].stations[1].phy"},
      {"three stations",    head + R"("flights": [{"stations": [{}, {}, {}]}]})", FileErrorKind::kBadValue,   "flights[0].stations"},
      {"lost as text",      head + R"("flights": [{"stations": [{"lost": "yes"}]}]})", FileErrorKind::kWrongType, "flights[0].stations[0].lost"},
      {"flights an object", head + R"("flights": {}})",                       FileErrorKind::kWrongType,     "flights"},
  };
  // clang-format on
  for (const Refusal& c : cases) {
    const SessionReadResult read = ReadSessionFile(c.json);
    // The assertion must stop the test here, since std::get on the next line would throw if a
    // session had been read.
    ASSERT_TRUE(std::holds_alternative<FileError>(read)) << c.name;
    const FileError& error = std::get<FileError>(read);
    EXPECT_EQ(error.kind, c.kind) << c.name;
    EXPECT_EQ(error.path, c.path) << c.name;
  }
}

TEST(SessionFile, ErrorTextsNameThePlaceInBothLanguages) {
  const FileError error =
      std::get<FileError>(ReadSessionFile("{\"format\": \"tsubasami-session\", \"version\": 1,\n\"flight\": []}"));
  // One error value serves both languages: the kind and the place are found while reading, and the
  // words are chosen only here.
  EXPECT_EQ(FileErrorText(error, present::Language::kEnglish),
            "flight (line 2, column 11): \"flight\" is not part of the format");
  EXPECT_EQ(FileErrorText(error, present::Language::kJapanese),
            "flight (2行目 11文字目): この形式にない項目「flight」です");
}

}  // namespace
}  // namespace tsubasami::session
