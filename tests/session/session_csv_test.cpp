// The CSV exports: the flights with their statuses, the standings with their teams.
#include <gtest/gtest.h>

#include <string>

#include "batch/io/buffered_writer.h"
#include "batch/io/byte_stream.h"
#include "session/session_csv.h"
#include "tests/session/session_fixture.h"

namespace tsubasami::session {
namespace {

using testing::FlightOf;
using testing::Lost;
using testing::Read;

Session Day() {
  Session s = testing::TwoLineSession(LostRule::kReflight);
  // The attempt is left at its default of 1, so this re-flight shares its number with the lost
  // flight it repeats.
  Flight reflight = FlightOf("2", Read("30", "40"), Read("20", "35"));
  reflight.reflight = true;
  reflight.note = "2 回目, 風";
  s.flights = {FlightOf("1", Read("30", "40"), Read("20", "35")), FlightOf("2", Read("30", "40"), Lost()),
               reflight, FlightOf("3", Read("20", "40"), Read("30", "35"))};
  return s;
}

TEST(SessionCsv, WritesEachFlightWithItsStatus) {
  const Session s = Day();
  batch::StringSink sink;
  {
    // The block ends the writer before the sink is read, as the comparison needs the whole text to
    // have arrived.
    batch::BufferedWriter out(sink);
    WriteFlightsCsv(s, EvaluateFlights(s), out);
  }
  // The closure figures equal half the difference of the two station heights over their mean: for
  // bib 1, 12.3 over 201.7 is 6.1 %; for bib 3, 109.8 over 187.9 is 58.4 %, which counts as open.
  EXPECT_EQ(
      sink.Text(),
      "bib,name,team,event,attempt,reflight,θ1,φ1,θ2,φ2,status,reason,height,station1_height,station2_height,"
      "verdict,closure_percent,note\n"
      "1,山田,A,高度,1,,30,40,20,35,valid,,203.0,189.4,214.0,closed,6.1,\n"
      "2,佐藤,A,高度,1,,30,40,lost,lost,re-flight,lost,,,,,,\n"
      "2,佐藤,A,高度,1,yes,30,40,20,35,valid,,203.0,189.4,214.0,closed,6.1,\"2 回目, 風\"\n"
      "3,鈴木,B,高度,1,,20,40,30,35,re-flight,not-closed,203.0,78.1,297.7,open,58.4,\n");
}

TEST(SessionCsv, WritesTheStandingsInTheTablesForm) {
  const Session s = Day();
  const std::vector<FlightResult> results = EvaluateFlights(s);
  batch::StringSink sink;
  {
    batch::BufferedWriter out(sink);
    WriteStandingsCsv(s, ComputeStandings(s, results), out, {';', "\r\n"});
  }
  // Bibs 1 and 2 tie at 203.0, so team A totals 406.0 with 2 of 2 scored. Bib 3's flight is open
  // and bib 4 has none; both keep a row without a rank, and team B totals 0.0.
  EXPECT_EQ(sink.Text(),
            "event;kind;target;entry;rank;bib;name;team;result;height;attempt;scored\r\n"
            "高度;highest;;competitor;1;1;山田;A;203.0;203.0;1;\r\n"
            "高度;highest;;competitor;1;2;佐藤;A;203.0;203.0;1;\r\n"
            "高度;highest;;competitor;;3;鈴木;B;;;;\r\n"
            "高度;highest;;competitor;;4;田中;B;;;;\r\n"
            "高度;highest;;team;1;;;A;406.0;;;2/2\r\n"
            "高度;highest;;team;2;;;B;0.0;;;0/2\r\n");
}

}  // namespace
}  // namespace tsubasami::session
