// Conversion and formatting against the C library's, one whole calculation, and the
// sine and tangent.
// Run: calc_bench; compare the paired rows (ParseFloatText/strtold, FormatHeight/snprintf,
// CorrectlyRoundedSin/sinl). Built by the soft preset, every row but the C library's runs
// the software extended format; the sine and tangent are integer arithmetic in every
// build, the C library's sinl/tanl (not correctly rounded) beside them for scale, and
// the fast and accurate paths alone show what each costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calc/format_height.h"
#include "calc/parse_float_text.h"
#include "calc/run_calculation.h"
#include "calc/trig/trig.h"

namespace {

// What people type into the boxes: short integers and decimals, a few exponents.
std::vector<std::string> TypicalTexts() {
  std::mt19937_64 random(1);
  std::vector<std::string> texts;
  for (int i = 0; i < 1024; ++i) {
    std::string text = std::to_string(random() % 100000);
    if (i % 2) text += "." + std::to_string(random() % 1000);
    if (i % 16 == 0) text += "e" + std::to_string(static_cast<int>(random() % 20) - 10);
    texts.push_back(text);
  }
  return texts;
}

// Heights as the calculation produces them: metres to kilometres, any bits.
std::vector<double> TypicalHeights() {
  std::mt19937_64 random(2);
  std::uniform_real_distribution<double> height(0.0, 20000.0);
  std::vector<double> heights(1024);
  for (double& h : heights) h = height(random);
  return heights;
}

void BM_ParseFloatText(benchmark::State& state) {
  const auto texts = TypicalTexts();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::ParseFloatText(texts[i++ & 1023]));
}
BENCHMARK(BM_ParseFloatText);

void BM_Strtold(benchmark::State& state) {
  const auto texts = TypicalTexts();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(texts[i++ & 1023].c_str(), nullptr));
}
BENCHMARK(BM_Strtold);

void BM_FormatHeight(benchmark::State& state) {
  const auto heights = TypicalHeights();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::FormatHeight(heights[i++ & 1023]));
}
BENCHMARK(BM_FormatHeight);

void BM_SnprintfOneDecimal(benchmark::State& state) {
  const auto heights = TypicalHeights();
  std::size_t i = 0;
  for (auto _ : state) {
    char text[400];
    const int length = std::snprintf(text, sizeof text, "%.1f", heights[i++ & 1023]);
    benchmark::DoNotOptimize(std::string(text, static_cast<std::size_t>(length)));
  }
}
BENCHMARK(BM_SnprintfOneDecimal);

void BM_RunCalculation(benchmark::State& state) {
  const tsubasami::TCalcTexts texts{"300", "400", "30", "20", "40", "35"};
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::RunCalculation(texts));
}
BENCHMARK(BM_RunCalculation);

// Elevation and direction angles as typed: whole degrees up to a right angle, in radians.
std::vector<double> TypicalAngles() {
  std::mt19937_64 random(3);
  std::vector<double> angles(1024);
  for (double& a : angles) a = static_cast<double>(random() % 90 + 1) * 0.017453292519943295;
  return angles;
}

template <typename Function>
void RunOnAngles(benchmark::State& state, Function function) {
  const auto angles = TypicalAngles();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(function(angles[i++ & 1023]));
}

void BM_CorrectlyRoundedSin(benchmark::State& state) { RunOnAngles(state, tsubasami::CorrectlyRoundedSin); }
BENCHMARK(BM_CorrectlyRoundedSin);

void BM_CorrectlyRoundedTan(benchmark::State& state) { RunOnAngles(state, tsubasami::CorrectlyRoundedTan); }
BENCHMARK(BM_CorrectlyRoundedTan);

// Without the quick path: what it saves.
void BM_SinWithoutQuickPath(benchmark::State& state) {
  RunOnAngles(state, [](double x) { return tsubasami::trig::Sin(x, tsubasami::trig::Paths::kFastThenAccurate); });
}
BENCHMARK(BM_SinWithoutQuickPath);

void BM_TanWithoutQuickPath(benchmark::State& state) {
  RunOnAngles(state, [](double x) { return tsubasami::trig::Tan(x, tsubasami::trig::Paths::kFastThenAccurate); });
}
BENCHMARK(BM_TanWithoutQuickPath);

void BM_SinAccuratePathOnly(benchmark::State& state) {
  RunOnAngles(state, [](double x) { return tsubasami::trig::Sin(x, tsubasami::trig::Paths::kAccurateOnly); });
}
BENCHMARK(BM_SinAccuratePathOnly);

void BM_TanAccuratePathOnly(benchmark::State& state) {
  RunOnAngles(state, [](double x) { return tsubasami::trig::Tan(x, tsubasami::trig::Paths::kAccurateOnly); });
}
BENCHMARK(BM_TanAccuratePathOnly);

void BM_CLibrarySinl(benchmark::State& state) {
  RunOnAngles(state, [](double x) { return sinl(static_cast<long double>(x)); });
}
BENCHMARK(BM_CLibrarySinl);

void BM_CLibraryTanl(benchmark::State& state) {
  RunOnAngles(state, [](double x) { return tanl(static_cast<long double>(x)); });
}
BENCHMARK(BM_CLibraryTanl);

}  // namespace
