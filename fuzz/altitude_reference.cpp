#include "fuzz/altitude_reference.h"

#include <mpfr.h>

#include <cmath>

namespace tsubasami::fuzz {
namespace {

constexpr long double kMaxAngle = 1e3L;              // radians
constexpr long double kTangentRange = 1e6L;          // |tan| within [1/range, range]
constexpr long double kMinDenominatorShare = 1e-6L;  // S against the sum of its terms' sizes
constexpr long double kMaxDistance = 1e150L;         // the sum of squares stays a double
constexpr long double kMinDistance = 1e-150L;        // ... and a normal one
constexpr long double kHeightRange = 1e300L;
constexpr mpfr_prec_t kPrecision = 160;

// An MPFR number of the reference's precision, freed on leaving scope.
class Real {
 public:
  Real() { mpfr_init2(value_, kPrecision); }
  explicit Real(double x) : Real() { mpfr_set_d(value_, x, MPFR_RNDN); }
  ~Real() { mpfr_clear(value_); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  mpfr_ptr get() { return value_; }
  long double value() const { return mpfr_get_ld(value_, MPFR_RNDN); }

 private:
  mpfr_t value_;
};

bool ModerateTangent(double angle, Real& tangent) {
  if (std::fabs(angle) > kMaxAngle) return false;
  Real x(angle);
  mpfr_tan(tangent.get(), x.get(), MPFR_RNDN);
  const long double t = std::fabs(tangent.value());
  return t >= 1.0L / kTangentRange && t <= kTangentRange;
}

// S = 2 sin(T1 + T2) / (tan P1 tan P2) + 1 / tan^2 P1 + 1 / tan^2 P2, the sum of the
// angles rounded to double as the formula says.
bool Denominator(const TAltitudeInput& in, Real& s) {
  const double angle_sum = static_cast<double>(static_cast<long double>(in.T1) + in.T2);
  if (!std::isfinite(angle_sum) || std::fabs(angle_sum) > kMaxAngle) return false;
  Real r, t;
  if (!ModerateTangent(in.P1, r) || !ModerateTangent(in.P2, t)) return false;
  Real cross(angle_sum), product, squares, square;
  mpfr_sin(cross.get(), cross.get(), MPFR_RNDN);
  mpfr_mul_2ui(cross.get(), cross.get(), 1, MPFR_RNDN);
  mpfr_mul(product.get(), r.get(), t.get(), MPFR_RNDN);
  mpfr_div(cross.get(), cross.get(), product.get(), MPFR_RNDN);
  mpfr_sqr(squares.get(), r.get(), MPFR_RNDN);
  mpfr_ui_div(squares.get(), 1, squares.get(), MPFR_RNDN);
  mpfr_sqr(square.get(), t.get(), MPFR_RNDN);
  mpfr_ui_div(square.get(), 1, square.get(), MPFR_RNDN);
  mpfr_add(squares.get(), squares.get(), square.get(), MPFR_RNDN);
  mpfr_add(s.get(), cross.get(), squares.get(), MPFR_RNDN);
  return s.value() >= kMinDenominatorShare * (std::fabs(cross.value()) + squares.value());
}

}  // namespace

std::optional<long double> ReferenceHeight(const TAltitudeInput& in) {
  if (in.P1 == 0.0 || in.P2 == 0.0) return std::nullopt;
  Real distance(in.L1), other(in.L2);
  mpfr_hypot(distance.get(), distance.get(), other.get(), MPFR_RNDN);
  const long double d = distance.value();
  if (d > kMaxDistance || (d != 0.0L && d < kMinDistance)) return std::nullopt;
  Real s;
  if (!Denominator(in, s)) return std::nullopt;
  mpfr_sqrt(s.get(), s.get(), MPFR_RNDN);
  mpfr_div(distance.get(), distance.get(), s.get(), MPFR_RNDN);
  const long double height = distance.value();
  if (height > kHeightRange || (height != 0.0L && height < 1.0L / kHeightRange)) return std::nullopt;
  return height;
}

}  // namespace tsubasami::fuzz
