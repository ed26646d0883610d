// The ground plan of one measurement, drawn to scale: the launch point, both ground
// lines, both stations, the two sight lines of θ1 and θ2, the foot where they meet and
// each station's own height. Dashed circles show how far from each station the answer's
// height puts the foot (h·cot φ): for a sound measurement both pass through the foot.
#pragma once

#include <QWidget>
#include <optional>

#include "calc/altitude.h"
#include "calc/measurement_check.h"

namespace tsubasami {

class TPlanView : public QWidget {
  Q_OBJECT

 public:
  explicit TPlanView(QWidget* parent = nullptr);

  void SetMeasurement(const TAltitudeInput& input, const TMeasurementCheck& check);

  // About 26 text heights square.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct TShown {
    TAltitudeInput input;
    TMeasurementCheck check;
  };
  std::optional<TShown> shown_;
};

}  // namespace tsubasami
