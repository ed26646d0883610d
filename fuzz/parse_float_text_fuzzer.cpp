// ParseFloatText against an independent grammar, an overflow estimate and strtold.
//
// Input: one selector byte (bits 0-2: the caller's control word, bit 3: the decimal
// separator "." or ","), then the text.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calc/decimal_separator.h"
#include "calc/parse_float_text.h"
#include "fuzz/float_text_grammar.h"
#include "fuzz/fpu_probe.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/exact_values.h"

namespace tsubasami::fuzz {
namespace {

using test_support::HexText;

// log10 of the largest finite extended value, 1.18973149535723176502e4932.
constexpr double kLog10ExtendedMax = 4932.0754489586679;
// Closer than this to the limit, the rounding of the digits and scaling decides.
constexpr double kOverflowBand = 1e-9;
// From this many decimal places on, the converter scales to zero outright.
constexpr std::int64_t kScaleToZeroMagnitude = 5120;

enum class Expectation { kSuccess, kFailure, kEither };

Expectation Expect(const FloatTextShape& shape) {
  if (!shape.matches) return Expectation::kFailure;
  const double digits_log = Log10OfDigits(shape.digits);
  const double value_log =
      shape.decimal_exponent > 0 ? digits_log + static_cast<double>(shape.decimal_exponent) : digits_log;
  if (value_log > kLog10ExtendedMax + kOverflowBand) return Expectation::kFailure;
  if (value_log < kLog10ExtendedMax - kOverflowBand) return Expectation::kSuccess;
  return Expectation::kEither;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text.substr(0, 80)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out + (text.size() > 80 ? "\"..." : "\"");
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// strtold of the digits and the decimal exponent, the sign applied: correctly rounded.
long double ReferenceValue(const FloatTextShape& shape) {
  const std::string text = (shape.negative ? "-" : "") + (shape.digits.empty() ? "0" : shape.digits) + "e" +
                           std::to_string(shape.decimal_exponent);
  return std::strtold(text.c_str(), nullptr);
}

void CheckAgainstStrtold(std::string_view text, const FloatTextShape& shape, long double value) {
  const std::int64_t x = shape.decimal_exponent;
  if (x <= -kScaleToZeroMagnitude) {
    REQUIRE(value == 0.0L, Quote(text) + " scales by 10^-5120 or less, gave " + HexText(value));
    return;
  }
  const long double reference = ReferenceValue(shape);
  if (DigitsBelowTwoTo64(shape.digits) && x >= -27 && x <= 27) {
    REQUIRE(SameBits(value, reference),
            Quote(text) + " gave " + HexText(value) + ", strtold " + HexText(reference));
    return;
  }
  const long double magnitude = std::fabs(reference);
  if (magnitude < 1e-4900L || magnitude > LDBL_MAX) return;  // subnormal range: no relative bound
  // Two roundings per digit, three scalings and their rounded powers.
  const long double bound = (2.0L * static_cast<long double>(shape.digits.size()) + 8.0L) * 0x1p-63L;
  REQUIRE(std::fabs(value - reference) <= bound * magnitude,
          Quote(text) + " gave " + HexText(value) + ", strtold " + HexText(reference));
}

// Runs the conversion under `word` and checks what it leaves in the unit.
std::optional<long double> ParseUnder(std::uint16_t word, std::string_view text) {
  EnterControlWord(word);
  const std::optional<long double> value = ParseFloatText(text);
  const FpuSnapshot after = TakeFpuSnapshot();
  LeaveToComputationWord();
  REQUIRE(after.control_word == word && after.exception_flags == 0,
          Quote(text) + " under " + DescribeFpuSnapshot({word, 0}) + " left " + DescribeFpuSnapshot(after));
  return value;
}

void CheckText(std::uint16_t caller_word, char separator, std::string_view text) {
  SetDecimalSeparator(separator);
  const std::optional<long double> value = ParseUnder(caller_word, text);
  const std::optional<long double> plain = ParseUnder(kComputationControlWord, text);
  REQUIRE(value.has_value() == plain.has_value() && (!value || SameBits(*value, *plain)),
          Quote(text) + ": the result depends on the caller's control word");
  const FloatTextShape shape = MatchFloatText(text, separator);
  const Expectation expectation = Expect(shape);
  REQUIRE(expectation != Expectation::kFailure || !value, Quote(text) + " converted to " + HexText(*value));
  REQUIRE(expectation != Expectation::kSuccess || value, Quote(text) + " failed");
  if (!value) return;
  REQUIRE(std::isfinite(*value), Quote(text) + " gave " + HexText(*value));
  REQUIRE(std::signbit(*value) == shape.negative, Quote(text) + " gave the wrong sign");
  CheckAgainstStrtold(text, shape, *value);
}

}  // namespace
}  // namespace tsubasami::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tsubasami::fuzz;
  if (size == 0) return 0;
  const std::uint16_t word = kCallerControlWords[(data[0] & 7u) % kCallerControlWords.size()];
  const char separator = (data[0] & 8u) != 0 ? ',' : '.';
  CheckText(word, separator, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}
