/*
 * Answers the page's questions about a session whose file comes in as text with the call; the JSON
 * reply has "ok" and either the results or an "error". No session is kept between calls:
 * WithSession reads it anew, the flights are evaluated first, and the standings are computed from
 * those results before the CSV or sheets are written. Importing a table is the other way in, from
 * a flight log's bytes to a new session file.
 */
#include "web/module/session_api.h"

#include <exception>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "batch/io/buffered_writer.h"
#include "batch/io/byte_stream.h"
#include "batch/messages/messages.h"
#include "session/flight_table.h"
#include "session/session_csv.h"
#include "session/session_file.h"
#include "session/session_problems.h"
#include "session/session_texts.h"
#include "session/sheets/sheets.h"
#include "session/standings.h"
#include "session/table_row_source.h"
#include "web/module/json_text.h"
#include "web/module/reply_buffer.h"
#include "web/module/session_json.h"

namespace tsubasami::web {
namespace {

using present::Language;

// 1 is English and any other number Japanese, so an unknown value still gives messages.
Language LanguageOf(int language) { return language == 1 ? Language::kEnglish : Language::kJapanese; }

const char* Failure(std::string_view error) {
  JsonObject o;
  o.Bool("ok", false);
  o.String("error", error);
  return KeepReply(o.Text());
}

// The session file in `text` given to `answer`, which fills the reply's members; a file
// that cannot be read, or anything thrown, is the reply's error.
const char* WithSession(const char* text, int language,
                        const std::function<void(const session::Session&, Language, JsonObject&)>& answer) {
  try {
    const session::SessionReadResult read = session::ReadSessionFile(text ? text : "");
    if (const auto* error = std::get_if<session::FileError>(&read))
      return Failure(session::FileErrorText(*error, LanguageOf(language)));
    JsonObject o;
    o.Bool("ok", true);
    // If this throws, the half-filled object is dropped and the handler below builds a new reply
    // with "ok" false.
    answer(std::get<session::Session>(read), LanguageOf(language), o);
    return KeepReply(o.Text());
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
}

// Runs `write` on a buffered writer and returns what reached the sink. The callers pass generic
// lambdas, so they need not name the writer's type.
template <typename Write>
std::string Csv(Write write) {
  batch::StringSink sink;
  {
    batch::BufferedWriter writer(sink);
    write(writer);
    // Bytes still in the writer's buffer would be absent from the sink's text without this.
    writer.Flush();
  }
  return sink.Text();
}

// 0 and 1 choose a method; any other number leaves the setup's own default in place.
session::TableSetup SetupOf(int method) {
  session::TableSetup setup;
  if (method == 0) setup.method = session::Method::kTwoLine;
  if (method == 1) setup.method = session::Method::kBaseline;
  return setup;
}

std::string TableProblemsJson(const std::vector<session::TableProblem>& problems, Language language) {
  JsonArray array;
  for (const session::TableProblem& problem : problems) {
    JsonObject o;
    o.Number("line", static_cast<double>(problem.line));
    o.Bool("fatal", problem.Fatal());
    o.String("text", session::TableProblemText(problem, language));
    array.Raw(o.Text());
  }
  return array.Text();
}

// The batch's words (a refused file) in the language LANG names, read once.
void InitMessagesOnce() {
  // A static local is initialised on the first call only; if InitMessages throws, it counts as not
  // done and the next call tries again.
  static const bool done = [] {
    batch::InitMessages();
    return true;
  }();
  (void)done;
}

const char* ImportTable(std::string_view bytes, const char* name, int method, Language language) {
  InitMessagesOnce();
  batch::MemorySource source(bytes);
  session::TableRowSource rows(source, {.name = name ? name : ""});
  // A refused file ends here, before ImportFlightTable is given its rows.
  if (!rows.Refusal().empty()) return Failure(rows.Refusal());
  session::TableImport import = session::ImportFlightTable(rows, SetupOf(method), '.');
  // The first fatal problem becomes the whole reply, without a session or the other problems.
  // Problems that are not fatal go back beside the imported session.
  for (const session::TableProblem& problem : import.problems)
    if (problem.Fatal()) return Failure(session::TableProblemText(problem, language));
  JsonObject o;
  o.Bool("ok", true);
  o.String("session", session::WriteSessionFile(import.session));
  o.Raw("problems", TableProblemsJson(import.problems, language));
  return KeepReply(o.Text());
}

}  // namespace
}  // namespace tsubasami::web

using tsubasami::web::JsonObject;
using tsubasami::web::Language;
using tsubasami::web::WithSession;
namespace session = tsubasami::session;

extern "C" {

const char* tsubasami_session_evaluate(const char* text, int language) {
  return WithSession(text, language, [](const session::Session& s, Language words, JsonObject& o) {
    const std::vector<session::FlightResult> results = session::EvaluateFlights(s);
    o.Raw("problems", tsubasami::web::ProblemsJson(session::FindProblems(s), words));
    o.Raw("flights", tsubasami::web::FlightsJson(results, words));
    // The standings come from the same results as the flights above, so the two parts of the reply
    // agree.
    o.Raw("standings", tsubasami::web::StandingsJson(s, session::ComputeStandings(s, results)));
  });
}

// Reads the file and writes it again, so the page gets it in the form WriteSessionFile gives.
const char* tsubasami_session_file(const char* text, int language) {
  return WithSession(text, language, [](const session::Session& s, Language, JsonObject& o) {
    o.String("file", session::WriteSessionFile(s));
  });
}

// The language matters only for the error when the file cannot be read; the CSV is written without
// it.
const char* tsubasami_session_flights_csv(const char* text, int language) {
  return WithSession(text, language, [](const session::Session& s, Language, JsonObject& o) {
    const std::vector<session::FlightResult> results = session::EvaluateFlights(s);
    o.String("csv", tsubasami::web::Csv([&](auto& out) { session::WriteFlightsCsv(s, results, out); }));
  });
}

const char* tsubasami_session_standings_csv(const char* text, int language) {
  return WithSession(text, language, [](const session::Session& s, Language, JsonObject& o) {
    const std::vector<session::FlightResult> results = session::EvaluateFlights(s);
    const std::vector<session::EventStandings> standings = session::ComputeStandings(s, results);
    o.String("csv", tsubasami::web::Csv([&](auto& out) { session::WriteStandingsCsv(s, standings, out); }));
  });
}

const char* tsubasami_session_sheets(const char* text, int language) {
  return WithSession(text, language, [](const session::Session& s, Language words, JsonObject& o) {
    const std::vector<session::FlightResult> results = session::EvaluateFlights(s);
    const std::vector<session::EventStandings> standings = session::ComputeStandings(s, results);
    o.Raw("pages", tsubasami::web::SheetsJson(session::DescribeSheets(s, results, standings, words)));
  });
}

// Does not go through WithSession, as the input is no session file, and so catches exceptions
// itself.
const char* tsubasami_session_import_table(const char* bytes, int size, const char* name, int method,
                                           int language) {
  try {
    // A negative size would turn into a huge std::size_t, so it counts as 0: -1 gives an empty
    // view.
    return tsubasami::web::ImportTable(std::string_view(bytes, size > 0 ? static_cast<std::size_t>(size) : 0),
                                       name, method, tsubasami::web::LanguageOf(language));
  } catch (const std::exception& e) {
    return tsubasami::web::Failure(e.what());
  }
}
}
