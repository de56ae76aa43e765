#pragma once
// A value animator: moves a value from a start to an end over a duration
// with sine in-out easing. The step that reaches the duration delivers the
// end value exactly.
#include <type_traits>

namespace eng {

template <class T>
T tween_lerp(const T& a, const T& b, double k) {
  if constexpr (std::is_arithmetic_v<T>)
    return static_cast<T>(a + (b - a) * k);
  else
    return a + (b - a) * static_cast<typename T::value_type>(k);
}

// Sine in-out easing of t in [0, 1].
double ease_sine_in_out(double t);

template <class T>
class Tween {
 public:
  Tween() = default;
  Tween(T from, T to, double duration) { start(from, to, duration); }

  // Replaces any running animation.
  void start(T from, T to, double duration) {
    from_ = from;
    to_ = to;
    duration_ = duration;
    elapsed_ = 0.0;
    running_ = true;
    value_ = duration > 0.0 ? from : to;
    if (duration <= 0.0) running_ = false;
  }
  void stop() { running_ = false; }
  bool running() const { return running_; }

  // Advances and returns the current value.
  const T& step(double delta) {
    if (!running_) return value_;
    elapsed_ += delta;
    if (elapsed_ >= duration_) {
      value_ = to_;
      running_ = false;
    } else {
      double k = ease_sine_in_out(elapsed_ / duration_);
      value_ = tween_lerp(from_, to_, k);
    }
    return value_;
  }
  const T& value() const { return value_; }
  const T& end_value() const { return to_; }

 private:
  T from_{}, to_{}, value_{};
  double duration_ = 0.0, elapsed_ = 0.0;
  bool running_ = false;
};

}  // namespace eng
