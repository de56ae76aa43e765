#pragma once
// Rows and columns: children side by side at their minimum sizes, a fixed
// separation apart; spare room goes to children that expand (in proportion
// to their stretch ratios), or, with none, moves the row by its alignment.
// A horizontal row runs from the right in right-to-left layout. `Spacer` is
// an empty child that takes the spare room.
#include "engine/ui/control.h"

namespace eng {

enum class BoxAlign : std::uint8_t { Begin, Center, End };

class BoxContainer : public Control {
 public:
  BoxContainer(bool vertical, std::string name = {});
  void set_separation(float s);
  float separation() const { return separation_; }
  void set_alignment(BoxAlign a);
  bool vertical() const { return vertical_; }

 protected:
  glm::vec2 minimum_size() const override;
  void layout_children() override;

 private:
  bool vertical_;
  float separation_ = 8.0f;
  BoxAlign align_ = BoxAlign::Begin;
};

class HBoxContainer : public BoxContainer {
 public:
  explicit HBoxContainer(std::string name = {}) : BoxContainer(false, std::move(name)) {}
};

class VBoxContainer : public BoxContainer {
 public:
  explicit VBoxContainer(std::string name = {}) : BoxContainer(true, std::move(name)) {}
};

class Spacer : public Control {
 public:
  explicit Spacer(std::string name = {});
};

}  // namespace eng
