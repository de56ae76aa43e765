#pragma once
// A thin bar filled in proportion to a value within a range, with no
// percentage text; it fills from the right in right-to-left layout.
#include "engine/ui/control.h"

namespace eng {

class ProgressBar : public Control {
 public:
  explicit ProgressBar(std::string name = {});
  void set_range(double min, double max);
  void set_value(double v);
  double value() const { return value_; }
  double ratio() const;

 protected:
  glm::vec2 minimum_size() const override { return {0.0f, 2.0f}; }
  void draw(CanvasPainter& p) override;

 private:
  double min_ = 0.0, max_ = 1.0, value_ = 0.0;
};

}  // namespace eng
