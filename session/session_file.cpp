/*
 * Converts a Session to and from JSON text by way of a Value tree. Reading walks the parsed tree
 * from the top, with an ObjectReading for each object and a path that grows on the way down; the
 * first thing wrong throws a Refusal, which ReadSessionFile catches and returns as a FileError.
 * Writing builds the tree from the Session and hands it to json::Write. The two halves must agree
 * on member names: one that is written but not listed in the reader's Only call makes the file
 * unreadable.
 */
#include "session/session_file.h"

#include <charconv>
#include <initializer_list>
#include <utility>

#include "session/json/json_writer.h"

namespace tsubasami::session {
namespace {

using json::Kind;
using json::Value;

// Carries the error from any depth of reading straight to ReadSessionFile, so the readers can
// return plain values. Code that may call Refuse has to run inside that function's try block.
struct Refusal {
  FileError error;
};

// The position reported is that of `at`, so for a missing member the caller passes the enclosing
// value instead. Being noreturn, it can end a function such as Choice without a return after it.
[[noreturn]] void Refuse(FileErrorKind kind, const std::string& path, const Value& at, std::string detail = {}) {
  throw Refusal{{.kind = kind, .path = path, .detail = std::move(detail), .at = at.At()}};
}

std::string Member(const std::string& path, std::string_view name) {
  // The top object has an empty path, which must not give a leading dot: "" and "setup" make
  // "setup", while "flights[2]" and "bib" make "flights[2].bib".
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string Item(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// An object whose members are read by name; any member left unread is refused.
class ObjectReading {
 public:
  // Keeps a reference to the value, which must outlive the reading. The error uses path_ because
  // `path` has been moved from by then.
  ObjectReading(const Value& value, std::string path) : value_(value), path_(std::move(path)) {
    if (!value.Is(Kind::kObject)) Refuse(FileErrorKind::kWrongType, path_, value);
  }
  // Checks that every member is one of `known`.
  void Only(std::initializer_list<std::string_view> known) const {
    // Compares with the list passed in, not with what was really read, so a new member has to be
    // added both here and where it is fetched.
    for (const auto& [name, member] : value_.Members()) {
      bool listed = false;
      for (const std::string_view k : known) listed = listed || k == name;
      if (!listed) Refuse(FileErrorKind::kUnknownMember, Member(path_, name), member, name);
    }
  }
  const Value* Get(std::string_view name) const { return value_.Find(name); }
  std::string PathOf(std::string_view name) const { return Member(path_, name); }

  // Absent and null both give an empty text. A number is taken as its token, so 99.50 without
  // quotes is kept as "99.50".
  std::string Text(std::string_view name) const {
    const Value* v = Get(name);
    if (v == nullptr || v->Is(Kind::kNull)) return {};
    if (!v->Is(Kind::kString) && !v->Is(Kind::kNumber)) Refuse(FileErrorKind::kWrongType, PathOf(name), *v);
    return v->Text();
  }
  // Stricter than Text: only an absent member means false, and null is refused as a wrong type.
  bool Flag(std::string_view name) const {
    const Value* v = Get(name);
    if (v == nullptr) return false;
    if (!v->Is(Kind::kBool)) Refuse(FileErrorKind::kWrongType, PathOf(name), *v);
    return v->AsBool();
  }
  // A whole number from 1 to `limit`; `fallback` when the member is absent.
  int Count(std::string_view name, int fallback, int limit) const {
    const Value* v = Get(name);
    if (v == nullptr) return fallback;
    if (!v->Is(Kind::kNumber)) Refuse(FileErrorKind::kWrongType, PathOf(name), *v);
    int number = 0;
    const std::string& token = v->Text();
    // from_chars stops at the first character it can't use, so "1.0" and "1e2" both yield 1 with
    // `end` short of the token's end and are refused. A number too big for int comes back as an
    // error.
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
    if (error != std::errc() || end != token.data() + token.size() || number < 1 || number > limit)
      Refuse(FileErrorKind::kBadValue, PathOf(name), *v, token);
    return number;
  }
  // The items of an array member (none when absent).
  const std::vector<Value>& Items(std::string_view name) const {
    // Static because a reference is returned: a local vector would be gone by the time the caller
    // reads it.
    static const std::vector<Value> kNone;
    const Value* v = Get(name);
    if (v == nullptr) return kNone;
    if (!v->Is(Kind::kArray)) Refuse(FileErrorKind::kWrongType, PathOf(name), *v);
    return v->Items();
  }
  // One of the names, as its index.
  template <class Enum>
  Enum Choice(std::string_view name, std::initializer_list<std::pair<std::string_view, Enum>> choices) const {
    const Value* v = Get(name);
    // An absent member takes the first pair, so the order of the list at each call sets the
    // default: "two-line", "no-score" and "highest".
    if (v == nullptr) return choices.begin()->second;
    if (!v->Is(Kind::kString)) Refuse(FileErrorKind::kWrongType, PathOf(name), *v);
    for (const auto& [text, choice] : choices)
      if (v->Text() == text) return choice;
    Refuse(FileErrorKind::kBadValue, PathOf(name), *v, v->Text());
  }

 private:
  const Value& value_;
  std::string path_;
};

constexpr int kMaxAttempt = 1'000'000;

Setup ReadSetup(const ObjectReading& top) {
  Setup setup;
  const Value* value = top.Get("setup");
  // A file without a setup gets the default one; a setup that is null is refused by ObjectReading.
  if (value == nullptr) return setup;
  const ObjectReading in(*value, "setup");
  in.Only({"method", "l1", "l2", "baseline", "eye_heights", "rule"});
  // These names must stay equal to those of MethodName, which the writer uses; the same goes for
  // RuleName and EventKindName.
  setup.method = in.Choice<Method>("method", {{"two-line", Method::kTwoLine}, {"baseline", Method::kBaseline}});
  setup.l1 = in.Text("l1");
  setup.l2 = in.Text("l2");
  setup.baseline = in.Text("baseline");
  setup.rule = in.Choice<LostRule>("rule", {{"no-score", LostRule::kNoScore}, {"re-flight", LostRule::kReflight}});
  const std::vector<Value>& eyes = in.Items("eye_heights");
  // Keeps the loop inside the fixed array and points the error at the first surplus entry. A
  // shorter list is fine and leaves the other heights empty.
  if (eyes.size() > kStationCount) Refuse(FileErrorKind::kBadValue, "setup.eye_heights", eyes[kStationCount]);
  for (std::size_t i = 0; i < eyes.size(); ++i) {
    // A null keeps its place: [null, "1.5"] sets the second station's height only.
    if (eyes[i].Is(Kind::kNull)) continue;
    if (!eyes[i].Is(Kind::kString) && !eyes[i].Is(Kind::kNumber))
      Refuse(FileErrorKind::kWrongType, Item("setup.eye_heights", i), eyes[i]);
    setup.eye_height[i] = eyes[i].Text();
  }
  return setup;
}

Event ReadEvent(const Value& value, const std::string& path) {
  const ObjectReading in(value, path);
  in.Only({"name", "kind", "target"});
  // The initializers run in written order, so of several bad members the first in this list is the
  // one reported, after any unknown member.
  return {.name = in.Text("name"),
          .kind = in.Choice<EventKind>("kind", {{"highest", EventKind::kHighest}, {"target", EventKind::kTarget}}),
          .target = in.Text("target")};
}

Competitor ReadCompetitor(const Value& value, const std::string& path) {
  const ObjectReading in(value, path);
  in.Only({"bib", "name", "team"});
  return {.bib = in.Text("bib"), .name = in.Text("name"), .team = in.Text("team")};
}

StationReading ReadStation(const Value& value, const std::string& path) {
  const ObjectReading in(value, path);
  in.Only({"lost", "theta", "phi"});
  return {.lost = in.Flag("lost"), .theta = in.Text("theta"), .phi = in.Text("phi")};
}

Flight ReadFlight(const Value& value, const std::string& path) {
  const ObjectReading in(value, path);
  in.Only({"bib", "event", "attempt", "stations", "reflight", "note"});
  Flight flight{.bib = in.Text("bib"), .event = in.Text("event"), .attempt = in.Count("attempt", 1, kMaxAttempt)};
  const std::vector<Value>& stations = in.Items("stations");
  const std::string stations_path = in.PathOf("stations");
  // Has to come before the loop, which writes into an array of kStationCount. Stations left out of
  // the file stay as they are by default: not lost, with empty texts.
  if (stations.size() > kStationCount) Refuse(FileErrorKind::kBadValue, stations_path, stations[kStationCount]);
  for (std::size_t i = 0; i < stations.size(); ++i)
    flight.stations[i] = ReadStation(stations[i], Item(stations_path, i));
  flight.reflight = in.Flag("reflight");
  flight.note = in.Text("note");
  return flight;
}

void CheckFormat(const ObjectReading& top, const Value& document) {
  const Value* format = top.Get("format");
  // A missing or different format name means the file is some other JSON, so the error has no
  // path; it points at the format member if there is one, else at the document.
  if (format == nullptr || !format->Is(Kind::kString) || format->Text() != kFormatName)
    Refuse(FileErrorKind::kNotASession, "", format != nullptr ? *format : document);
  const Value* version = top.Get("version");
  if (version == nullptr) Refuse(FileErrorKind::kBadVersion, "version", document);
  // Absence was handled above, so the fallback is not used. Version 0 or 1.5 is a bad value here;
  // a whole number above kFormatVersion, up to the limit, is reported as newer.
  const int number = top.Count("version", 1, 1'000'000);
  if (number > kFormatVersion) Refuse(FileErrorKind::kNewerVersion, "version", *version, version->Text());
}

// `read_one` gets each item with its path, such as "roster[0]", and the order of the file is kept.
// An absent list gives an empty vector.
template <class Thing, class ReadOne>
std::vector<Thing> ReadList(const ObjectReading& top, std::string_view name, const ReadOne& read_one) {
  std::vector<Thing> things;
  const std::vector<Value>& items = top.Items(name);
  things.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) things.push_back(read_one(items[i], Item(std::string(name), i)));
  return things;
}

Session ReadSession(const Value& document) {
  // Tested before ObjectReading is built, whose constructor would call a top-level array a wrong
  // type rather than not a session.
  if (!document.Is(Kind::kObject)) Refuse(FileErrorKind::kNotASession, "", document);
  const ObjectReading top(document, "");
  // Must come before Only: a file of a newer version may hold members unknown here, and it should
  // be refused for its version, not for the first of those members.
  CheckFormat(top, document);
  top.Only({"format", "version", "title", "date", "setup", "events", "roster", "flights"});
  Session session;
  session.title = top.Text("title");
  session.date = top.Text("date");
  session.setup = ReadSetup(top);
  session.events = ReadList<Event>(top, "events", ReadEvent);
  session.roster = ReadList<Competitor>(top, "roster", ReadCompetitor);
  session.flights = ReadList<Flight>(top, "flights", ReadFlight);
  return session;
}

// Leaving out an empty text loses nothing, because Text reads an absent member as empty.
void AddText(Value& object, std::string_view name, const std::string& text) {
  if (!text.empty()) object.Add(std::string(name), Value::String(text));
}

Value SetupValue(const Setup& setup) {
  Value value = Value::Object();
  value.Add("method", Value::String(MethodName(setup.method)));
  AddText(value, "l1", setup.l1);
  AddText(value, "l2", setup.l2);
  AddText(value, "baseline", setup.baseline);
  // If either height is set both are written, since the position tells the station: a height for
  // the second alone gives ["", "1.5"].
  if (!setup.eye_height[0].empty() || !setup.eye_height[1].empty()) {
    Value eyes = Value::Array();
    for (const std::string& eye : setup.eye_height) eyes.Push(Value::String(eye));
    value.Add("eye_heights", std::move(eyes));
  }
  value.Add("rule", Value::String(RuleName(setup.rule)));
  return value;
}

Value FlightValue(const Flight& flight) {
  Value value = Value::Object();
  // Unlike the other texts, bib and event are written even when empty.
  value.Add("bib", Value::String(flight.bib));
  value.Add("event", Value::String(flight.event));
  value.Add("attempt", Value::Integer(flight.attempt));
  Value stations = Value::Array();
  for (const StationReading& station : flight.stations) {
    // Pushed even when nothing is added to it, so that the second station's reading keeps its
    // place. A lost station's texts are written too, and the flight reads back equal.
    Value reading = Value::Object();
    if (station.lost) reading.Add("lost", Value::Bool(true));
    AddText(reading, "theta", station.theta);
    AddText(reading, "phi", station.phi);
    stations.Push(std::move(reading));
  }
  value.Add("stations", std::move(stations));
  // Written only when true; Flag reads the absent member as false.
  if (flight.reflight) value.Add("reflight", Value::Bool(true));
  AddText(value, "note", flight.note);
  return value;
}

Value SessionValue(const Session& session) {
  Value top = Value::Object();
  top.Add("format", Value::String(std::string(kFormatName)));
  top.Add("version", Value::Integer(kFormatVersion));
  AddText(top, "title", session.title);
  AddText(top, "date", session.date);
  top.Add("setup", SetupValue(session.setup));
  Value events = Value::Array();
  for (const Event& event : session.events) {
    Value e = Value::Object();
    e.Add("name", Value::String(event.name));
    e.Add("kind", Value::String(EventKindName(event.kind)));
    AddText(e, "target", event.target);
    events.Push(std::move(e));
  }
  top.Add("events", std::move(events));
  Value roster = Value::Array();
  for (const Competitor& c : session.roster) {
    Value entry = Value::Object();
    entry.Add("bib", Value::String(c.bib));
    AddText(entry, "name", c.name);
    AddText(entry, "team", c.team);
    roster.Push(std::move(entry));
  }
  top.Add("roster", std::move(roster));
  Value flights = Value::Array();
  for (const Flight& flight : session.flights) flights.Push(FlightValue(flight));
  top.Add("flights", std::move(flights));
  return top;
}

}  // namespace

SessionReadResult ReadSessionFile(std::string_view text) {
  // Has to stay alive during ReadSession, as the readings refer into it. The Session returned owns
  // copies of its texts and doesn't depend on it.
  json::ReadResult document = json::Read(text);
  if (const json::Error* error = std::get_if<json::Error>(&document))
    return FileError{.kind = FileErrorKind::kJson, .json = *error, .at = error->at};
  try {
    // Only a Refusal is turned into a result; other exceptions, such as a failed allocation, go on
    // to the caller.
    return ReadSession(std::get<Value>(document));
  } catch (const Refusal& refusal) {
    return refusal.error;
  }
}

std::string WriteSessionFile(const Session& session) { return json::Write(SessionValue(session)); }

bool LooksLikeSessionFile(std::string_view text) {
  // Skips a UTF-8 byte order mark, then looks at the first character that isn't JSON white space,
  // without parsing: "{" alone gives true, while a table starting with "bib," and an empty or
  // blank text give false.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text[first] == '{';
}

}  // namespace tsubasami::session
