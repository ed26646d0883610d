// Every rounding point of the baseline method (session/baseline_height.h) against a
// model of them in MPFR that shares no code with it: the tangent correctly rounded to
// 64 bits, the product and the sum each rounded to 64 bits, the narrowing to 53. A
// change of any point (a tangent or a product narrowed to double early, the eye height
// added in double, the mean taken in double) changes some of these heights' last bits.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <optional>
#include <random>

#include "session/arithmetic_scope.h"
#include "session/baseline_height.h"

namespace tsubasami::session {
namespace {

class Mpfr {
 public:
  explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Mpfr() { mpfr_clear(value_); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// A station's height by the header's points 2 to 5.
double ModelStationHeight(double baseline, double elevation, std::optional<double> eye) {
  Mpfr tangent(64), product(64), narrowed(53);
  mpfr_set_d(tangent.get(), elevation, MPFR_RNDN);
  mpfr_tan(tangent.get(), tangent.get(), MPFR_RNDN);                    // 2
  mpfr_mul_d(product.get(), tangent.get(), baseline * 0.5, MPFR_RNDN);  // 3 (L × 0.5 is exact)
  if (eye) mpfr_add_d(product.get(), product.get(), *eye, MPFR_RNDN);   // 4
  mpfr_set(narrowed.get(), product.get(), MPFR_RNDN);                   // 5
  return mpfr_get_d(narrowed.get(), MPFR_RNDN);
}

// The mean by point 6.
double ModelMean(double h1, double h2) {
  Mpfr sum(64), narrowed(53);
  mpfr_set_d(sum.get(), h1, MPFR_RNDN);
  mpfr_add_d(sum.get(), sum.get(), h2, MPFR_RNDN);
  mpfr_mul_d(sum.get(), sum.get(), 0.5, MPFR_RNDN);
  mpfr_set(narrowed.get(), sum.get(), MPFR_RNDN);
  return mpfr_get_d(narrowed.get(), MPFR_RNDN);
}

TEST(BaselineRounding, EveryPointAgreesWithTheMpfrModel) {
  std::mt19937_64 random(20250712);
  std::uniform_real_distribution<double> baseline_of(50.0, 1000.0);
  std::uniform_real_distribution<double> elevation_of(0.02, 1.55);
  std::uniform_real_distribution<double> eye_of(0.5, 2.0);
  const ArithmeticScope arithmetic;
  int differing_from_double_eye = 0;
  for (int i = 0; i < 20000; ++i) {
    BaselineReadings readings;
    readings.baseline = baseline_of(random);
    readings.elevation = {elevation_of(random), elevation_of(random)};
    if (i % 2 == 1) readings.eye_height = {eye_of(random), eye_of(random)};
    const BaselineHeights heights = BaselineHeightsOf(arithmetic.Scope(), readings);
    for (std::size_t s = 0; s < kStationCount; ++s) {
      const double model = ModelStationHeight(readings.baseline, readings.elevation[s], readings.eye_height[s]);
      ASSERT_EQ(heights.station[s], model) << "L " << readings.baseline << " φ " << readings.elevation[s];
      if (readings.eye_height[s] &&
          model !=
              ModelStationHeight(readings.baseline, readings.elevation[s], std::nullopt) + *readings.eye_height[s])
        ++differing_from_double_eye;
    }
    ASSERT_EQ(heights.mean, ModelMean(heights.station[0], heights.station[1]));
  }
  // The sweep reaches the rounding that adding the eye height in double would change.
  EXPECT_GT(differing_from_double_eye, 100);
}

}  // namespace
}  // namespace tsubasami::session
