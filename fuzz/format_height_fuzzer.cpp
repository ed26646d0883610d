// FormatHeight: only the layouts format_height.h gives, glibc's "%.1f" below 10^18, a
// value close to the double above, and an untouched control word with no fault flag.
//
// Input: the double's bit pattern, 8 bytes little-endian (missing bytes are zero).
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/format_height.h"
#include "fuzz/fpu_probe.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/height_text_shape.h"

namespace tsubasami::fuzz {
namespace {

// Below this, the text is exactly glibc's.
constexpr double kExactBelow = 1e18;
// Above it, 19 significant digits and the rounded output powers: within 1e-17.
constexpr long double kRelativeBound = 1e-17L;
constexpr std::size_t kMaxSignificantDigits = 20;

std::string Describe(double x, const std::string& text) {
  char line[128];
  std::snprintf(line, sizeof line, "%a (%016llX) -> ", x,
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
  return line + text;
}

std::string GlibcText(double x) {
  char text[512];
  std::snprintf(text, sizeof text, "%.1f", x);
  return text;
}

// The digits of the text's significand after the first non-zero one, past the 20th,
// must all be zeros.
bool AtMostTwentySignificantDigits(const std::string& text) {
  std::string digits;
  for (const char c : text.substr(0, text.find('e'))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos || digits.size() - first <= kMaxSignificantDigits) return true;
  return digits.find_first_not_of('0', first + kMaxSignificantDigits) == std::string::npos;
}

void CheckFiniteText(double x, const std::string& text) {
  REQUIRE(text.starts_with('-') == std::signbit(x), Describe(x, text));
  if (std::fabs(x) < kExactBelow) {
    REQUIRE(text == GlibcText(x), Describe(x, text) + ", glibc " + GlibcText(x));
    return;
  }
  REQUIRE(AtMostTwentySignificantDigits(text), Describe(x, text));
  const long double read_back = std::strtold(text.c_str(), nullptr);
  const long double exact = x;
  REQUIRE(std::fabs(read_back - exact) <= kRelativeBound * std::fabs(exact), Describe(x, text));
}

void CheckSpecialText(double x, const std::string& text) {
  const std::string expected = std::string(std::signbit(x) ? "-" : "+") + (std::isinf(x) ? "INF" : "NAN");
  REQUIRE(text == expected, Describe(x, text));
}

void CheckHeight(double x) {
  EnterControlWord(kComputationControlWord);
  const std::string text = FormatHeight(x);
  const FpuSnapshot after = TakeFpuSnapshot();
  LeaveToComputationWord();
  REQUIRE(after.control_word == kComputationControlWord && (after.exception_flags & kFaultFlags) == 0,
          Describe(x, text) + " left " + DescribeFpuSnapshot(after));
  char buffer[kMaxHeightTextLength];
  const std::size_t length = FormatHeightTo(x, buffer);
  LeaveToComputationWord();
  REQUIRE(std::string(buffer, length) == text, Describe(x, text) + ": FormatHeightTo differs");
  const std::string problem = HeightTextShapeProblem(text);
  REQUIRE(problem.empty(), Describe(x, text) + ": " + problem);
  if (std::isfinite(x)) {
    CheckFiniteText(x, text);
  } else {
    CheckSpecialText(x, text);
  }
}

}  // namespace
}  // namespace tsubasami::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
  tsubasami::fuzz::CheckHeight(std::bit_cast<double>(bits));
  return 0;
}
