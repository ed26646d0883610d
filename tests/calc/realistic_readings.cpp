/*
 * Generates a repeatable list of readings, runs each through the calculation and turns the outcome
 * into one line of text. BackendCorpus puts those lines first and then adds number conversions in
 * both directions, text to extended and double to text. DigestOfAnswers condenses a range of
 * answers into one hash. Pinned digests depend on position, so adding, removing or reordering an
 * entry shifts all the answers after it.
 */
#include "realistic_readings.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <random>

#include "calc/exceptions.h"
#include "calc/extended_format.h"
#include "calc/format_height.h"
#include "calc/outcome.h"
#include "calc/parse_float_text.h"

namespace tsubasami::test_support {
namespace {

// n hundredths (or tenths, with scale 10) as typed: "12.34", "0.05", "-3.10".
std::string Decimal(long long n, int scale) {
  // The sign is printed apart from the digits because the integer part alone can lose it: -5
  // hundredths has the quotient 0 and must still give "-0.05". Taking the magnitude first also
  // keeps % from yielding a negative remainder.
  const long long magnitude = n < 0 ? -n : n;
  char text[48];
  if (scale == 100) {
    std::snprintf(text, sizeof text, "%s%lld.%02lld", n < 0 ? "-" : "", magnitude / 100, magnitude % 100);
  } else {
    std::snprintf(text, sizeof text, "%s%lld.%lld", n < 0 ? "-" : "", magnitude / 10, magnitude % 10);
  }
  return text;
}

std::string Hundredths(long long n) { return Decimal(n, 100); }
std::string Tenths(long long n) { return Decimal(n, 10); }

// Each angle swept alone in 0.01 degree steps over 0 .. 90 (elevations) or 0 .. 180
// (directions), the others at a common reading; and the sweeps below.
void AddSweeps(std::vector<Reading>& out) {
  // The loops include both ends, so this one runs 9001 times. All the sweeps together add 101308
  // readings.
  for (long long a = 0; a <= 9000; ++a) {
    // The texts stand in the order l1, l2, t1, t2, p1, p2, so this line sweeps p1 and the next one
    // p2.
    out.push_back({"300.00", "400.00", "30.0", "20.0", Hundredths(a), "35.00"});
    out.push_back({"120.50", "80.25", "45.0", "45.0", "45.00", Hundredths(a)});
  }
  for (long long a = 0; a <= 18000; ++a) {
    out.push_back({"300.00", "400.00", Hundredths(a), "20.00", "40.0", "35.0"});
    out.push_back({"250.00", "250.00", "90.00", Hundredths(a), "60.0", "60.0"});
  }
  // Both elevations together, up to and past the vertical; and with directions summing
  // to 270 degrees, where the formula's denominator cancels to nearly nothing.
  for (long long a = 0; a <= 9100; ++a) {
    out.push_back({"100.00", "100.00", "45.0", "45.0", Hundredths(a), Hundredths(a)});
    out.push_back({"100.00", "100.00", "135.00", "135.00", Hundredths(a), Hundredths(a)});
    out.push_back({"150.00", "150.00", "180.0", "90.0", Hundredths(a), Hundredths(a)});
  }
  // The two lengths always add up to 200.00: l = 5000 gives "50.00" and "150.00", and at either
  // end one of them is "0.00".
  for (long long l = 0; l <= 20000; ++l)
    out.push_back({Hundredths(l), Hundredths(20000 - l), "30.0", "25.0", "40.0", "50.0"});
}

// Random readings: lengths up to 5 km, directions up to 180 degrees, elevations up to
// 90, in 0.1 degree steps half the time and 0.01 the other half.
void AddRandom(std::vector<Reading>& out, int count) {
  // The engine's output is fixed by the C++ standard and reduced with a plain %, so every standard
  // library draws the same readings. std::uniform_int_distribution would not promise that.
  std::mt19937_64 random(2024);
  for (int i = 0; i < count; ++i) {
    const bool fine = (i & 1) != 0;
    // The + 1 makes the maximum itself reachable: for 90 degrees the fine draw is 0 to 9000
    // hundredths and the coarse one 0 to 900 tenths.
    const auto angle = [&](long long max_degrees) {
      return fine
                 ? Hundredths(static_cast<long long>(random() % static_cast<std::uint64_t>(max_degrees * 100 + 1)))
                 : Tenths(static_cast<long long>(random() % static_cast<std::uint64_t>(max_degrees * 10 + 1)));
    };
    const auto length = [&] { return Hundredths(static_cast<long long>(random() % 500001)); };
    // Braces evaluate their elements from left to right, which fixes which draw lands in which
    // field. As arguments of an ordinary function call the draws could happen in another order and
    // change the corpus.
    out.push_back({length(), length(), angle(180), angle(180), angle(90), angle(90)});
  }
}

// The calculation's edge cases.
void AddEdgeCases(std::vector<Reading>& out) {
  // clang-format off
  const Reading edges[] = {
      {"100", "100", "45", "45", "45", "45"},   {"100", "100", "0", "0", "45", "45"},
      {"300", "400", "30", "20", "40", "35"},   {"0", "0", "10", "20", "45", "45"},
      {"100", "100", "45", "45", "0", "-0"},    {"100", "100", "135", "135", "45", "45"},
      {"100", "100", "135", "135", "30", "30"}, {"100", "100", "135", "135", "60", "60"},
      {"100", "100", "45", "45", "1e18", "45"}, {"1e155", "0", "45", "45", "45", "45"},
      {"100", "100", "45", "45", "90", "90"},   {"-300", "-400", "30", "20", "40", "35"},
      {"1e400", "1", "1", "1", "1", "1"},       {"100", "100", "180", "0", "45", "45"},
      {"100", "100", "90", "90", "45", "45"},   {"100", "100", "360", "0", "45", "45"},
      {"100", "100", "45", "45", "1e-305", "45"}, {"100", "100", "3e17", "3e17", "45", "45"},
  };
  // clang-format on
  out.insert(out.end(), std::begin(edges), std::end(edges));
}

}  // namespace

std::vector<Reading> RealisticReadings() {
  std::vector<Reading> readings;
  AddEdgeCases(readings);
  AddSweeps(readings);
  AddRandom(readings, 200000);
  return readings;
}

// An overflow in the computation arrives as an exception and not as a reply, so it is turned into
// an outcome name here. Other exceptions pass through to the caller.
std::string AnswerLine(const Reading& reading) {
  try {
    const TCalcReply reply = RunCalculation(reading.Texts());
    std::string line(OutcomeName(FromCalcOutcome(reply.outcome)));
    // Only a result adds its text; for the failing outcomes the text is a message to the user, and
    // the name alone identifies them.
    if (reply.outcome == coResult) line += " " + reply.text;
    return line;
  } catch (const EOverflow&) {
    return std::string(OutcomeName(Outcome::kOverflow));
  }
}

namespace {

// Up to 40 digits with a point anywhere and an exponent up to +-5000.
std::string RandomNumberText(std::mt19937_64& random) {
  std::string text = random() % 4 == 0 ? "-" : "";
  const int digits = 1 + static_cast<int>(random() % 40);
  // May equal digits, an index the loop never reaches; the text then has no point at all.
  const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
  for (int i = 0; i < digits; ++i) {
    if (i == point) text += '.';
    text += static_cast<char>('0' + random() % 10);
  }
  // The cast to int comes before the subtraction so that it is signed: draws of 0 to 10000 become
  // -5000 to 5000.
  return text + "e" + std::to_string(static_cast<int>(random() % 10001) - 5000);
}

// Writes sign, exponent and significand separately, so a change in the last bit or in the sign of
// a zero shows. The value 1 gives "0 3FFF 8000000000000000".
std::string FieldsOf(const std::optional<Extended>& value) {
  if (!value) return "fail";
  const ExtendedFields f = DecomposeExtended(*value);
  char text[40];
  std::snprintf(text, sizeof text, "%d %04X %016" PRIX64, f.negative ? 1 : 0, f.biased_exponent, f.significand);
  return text;
}

void AddConversions(std::vector<CorpusLine>& out) {
  // Both loops draw from this one engine, so changing the number of texts also changes every
  // double after them.
  std::mt19937_64 random(5120);
  for (int i = 0; i < 100000; ++i) {
    const std::string text = RandomNumberText(random);
    out.push_back({text, FieldsOf(ParseFloatText(text))});
  }
  for (int i = 0; i < 100000; ++i) {
    // Random bits rather than random values spread the doubles evenly over all exponents, and also
    // produce subnormals, infinities and NaNs.
    const double height = std::bit_cast<double>(random());
    char question[32];
    // %a writes the double's exact value in hexadecimal, so a finite question can be read back
    // without rounding.
    std::snprintf(question, sizeof question, "%a", height);
    out.push_back({question, FormatHeight(height)});
  }
}

}  // namespace

std::vector<CorpusLine> BackendCorpus() {
  std::vector<CorpusLine> lines;
  for (const Reading& r : RealisticReadings()) {
    // A space can separate the six texts because no generated reading contains a space or an empty
    // text.
    lines.push_back({r.l1 + " " + r.l2 + " " + r.t1 + " " + r.t2 + " " + r.p1 + " " + r.p2, AnswerLine(r)});
  }
  AddConversions(lines);
  return lines;
}

std::uint64_t DigestOfAnswers(const std::vector<std::string>& answers, std::size_t first, std::size_t count) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 0x100000001B3ULL; };
  // The second condition lets the last block be shorter than count; a range that starts past the
  // end gives the initial hash.
  for (std::size_t i = first; i < first + count && i < answers.size(); ++i) {
    for (const char c : answers[i]) mix(static_cast<unsigned char>(c));
    // Without an end mark the answers "ab", "c" and "a", "bc" would hash alike.
    mix('\n');
  }
  return hash;
}

}  // namespace tsubasami::test_support
