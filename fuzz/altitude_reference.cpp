#include "fuzz/altitude_reference.h"

#include <cmath>

namespace tsubasami::fuzz {
namespace {

constexpr long double kMaxAngle = 1e3L;              // radians
constexpr long double kTangentRange = 1e6L;          // |tan| within [1/range, range]
constexpr long double kMinDenominatorShare = 1e-6L;  // S against the sum of its terms' sizes
constexpr long double kMaxDistance = 1e150L;         // the sum of squares stays a double
constexpr long double kMinDistance = 1e-150L;        // ... and a normal one
constexpr long double kHeightRange = 1e300L;

bool ModerateTangent(double angle) {
  if (std::fabs(angle) > kMaxAngle) return false;
  const long double t = std::fabs(std::tan(static_cast<long double>(angle)));
  return t >= 1.0L / kTangentRange && t <= kTangentRange;
}

std::optional<long double> Denominator(const TAltitudeInput& in) {
  const double angle_sum = static_cast<double>(static_cast<long double>(in.T1) + in.T2);
  if (!std::isfinite(angle_sum) || std::fabs(angle_sum) > kMaxAngle) return std::nullopt;
  if (!ModerateTangent(in.P1) || !ModerateTangent(in.P2)) return std::nullopt;
  const long double r = std::tan(static_cast<long double>(in.P1));
  const long double t = std::tan(static_cast<long double>(in.P2));
  const long double cross = 2.0L * std::sin(static_cast<long double>(angle_sum)) / (r * t);
  const long double squares = 1.0L / (r * r) + 1.0L / (t * t);
  const long double s = cross + squares;
  if (s < kMinDenominatorShare * (std::fabs(cross) + squares)) return std::nullopt;
  return s;
}

}  // namespace

std::optional<long double> ReferenceHeight(const TAltitudeInput& in) {
  if (in.P1 == 0.0 || in.P2 == 0.0) return std::nullopt;
  const long double distance =
      std::sqrt(static_cast<long double>(in.L1) * in.L1 + static_cast<long double>(in.L2) * in.L2);
  if (distance > kMaxDistance || (distance != 0.0L && distance < kMinDistance)) return std::nullopt;
  const std::optional<long double> s = Denominator(in);
  if (!s) return std::nullopt;
  const long double height = distance / std::sqrt(*s);
  if (height > kHeightRange || (height != 0.0L && height < 1.0L / kHeightRange)) return std::nullopt;
  return height;
}

}  // namespace tsubasami::fuzz
