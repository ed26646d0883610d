// What it costs that each public function of the calculation sets up the x87 unit for
// itself (reads the caller's control word, loads the computation word when it differs,
// clears the flags and gives the word back), against the same work inside one
// ComputationScope, as the batch runs it.
// Run: control_word_bench; compare each "guarded" row with its "in_scope" row. The
// "foreign_word" rows run under a caller's 027F (53-bit precision), where every call
// loads the computation word and the caller's back.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "calc/altitude.h"
#include "calc/format_height.h"
#include "calc/fpu.h"
#include "calc/parse_float_text.h"
#include "calc/run_calculation.h"

namespace {

using tsubasami::ComputationScope;
using tsubasami::Extended;

constexpr std::size_t kSamples = 1024;

// Lengths and angles as typed: one or two decimals.
std::vector<std::string> TypicalTexts() {
  std::mt19937_64 random(7);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < kSamples; ++i) {
    texts.push_back(std::to_string(5 + random() % 495) + "." + std::to_string(random() % 100));
  }
  return texts;
}

std::vector<tsubasami::TAltitudeInput> TypicalInputs() {
  std::mt19937_64 random(8);
  std::uniform_real_distribution<double> length(50, 500);
  std::uniform_real_distribution<double> angle(0.1, 1.4);
  std::vector<tsubasami::TAltitudeInput> inputs(kSamples);
  for (auto& in : inputs)
    in = {length(random), length(random), angle(random), angle(random), angle(random), angle(random)};
  return inputs;
}

const tsubasami::TCalcTexts kFlight{"300.5", "400.2", "30.25", "20.75", "40.5", "35.25"};

// The caller's word for a "foreign_word" row, given back when the row ends.
class CallerWord {
 public:
  explicit CallerWord(std::uint16_t word) : saved_(tsubasami::ReadControlWord()) {
    tsubasami::LoadControlWord(word);
  }
  ~CallerWord() {
    tsubasami::ClearExceptionFlags();
    tsubasami::LoadControlWord(saved_);
  }

 private:
  std::uint16_t saved_;
};

void BM_ParseFloatText_guarded(benchmark::State& state) {
  const auto texts = TypicalTexts();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::ParseFloatText(texts[i++ % kSamples]));
}
BENCHMARK(BM_ParseFloatText_guarded);

void BM_DegreesToRadians_guarded(benchmark::State& state) {
  Extended degrees(37.5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(degrees);
    benchmark::DoNotOptimize(tsubasami::DegreesToRadians(degrees));
  }
}
BENCHMARK(BM_DegreesToRadians_guarded);

void BM_CalcAltitude_guarded(benchmark::State& state) {
  const auto inputs = TypicalInputs();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::CalcAltitude(inputs[i++ % kSamples]));
}
BENCHMARK(BM_CalcAltitude_guarded);

void BM_FormatHeight_guarded(benchmark::State& state) {
  const auto inputs = TypicalInputs();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::FormatHeight(inputs[i++ % kSamples].L1));
}
BENCHMARK(BM_FormatHeight_guarded);

void BM_RunCalculation_guarded(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::RunCalculation(kFlight));
}
BENCHMARK(BM_RunCalculation_guarded);

void BM_RunCalculation_foreign_word(benchmark::State& state) {
  const CallerWord caller(0x027F);
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::RunCalculation(kFlight));
}
BENCHMARK(BM_RunCalculation_foreign_word);

void BM_ParseFloatText_foreign_word(benchmark::State& state) {
  const auto texts = TypicalTexts();
  const CallerWord caller(0x027F);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::ParseFloatText(texts[i++ % kSamples]));
}
BENCHMARK(BM_ParseFloatText_foreign_word);

// In one scope, as the batch runs.

void BM_ParseFloatText_in_scope(benchmark::State& state) {
  const auto texts = TypicalTexts();
  const ComputationScope scope;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::ParseFloatText(scope, texts[i++ % kSamples]));
}
BENCHMARK(BM_ParseFloatText_in_scope);

void BM_DegreesToRadians_in_scope(benchmark::State& state) {
  const ComputationScope scope;
  Extended degrees(37.5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(degrees);
    benchmark::DoNotOptimize(tsubasami::DegreesToRadians(scope, degrees));
  }
}
BENCHMARK(BM_DegreesToRadians_in_scope);

void BM_CalcAltitude_in_scope(benchmark::State& state) {
  const auto inputs = TypicalInputs();
  const ComputationScope scope;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::CalcAltitude(scope, inputs[i++ % kSamples]));
}
BENCHMARK(BM_CalcAltitude_in_scope);

void BM_FormatHeight_in_scope(benchmark::State& state) {
  const auto inputs = TypicalInputs();
  const ComputationScope scope;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::FormatHeight(scope, inputs[i++ % kSamples].L1));
}
BENCHMARK(BM_FormatHeight_in_scope);

void BM_RunCalculation_in_scope(benchmark::State& state) {
  const ComputationScope scope;
  for (auto _ : state) benchmark::DoNotOptimize(tsubasami::RunCalculation(scope, kFlight));
}
BENCHMARK(BM_RunCalculation_in_scope);

}  // namespace
