#pragma once
// A text in the link colour, underlined, that opens its web address in the
// system's browser when pressed (and reports `pressed`).
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"

namespace eng {

class LinkButton : public BaseButton {
 public:
  explicit LinkButton(std::string text = {}, std::string url = {}, std::string name = {});

  void set_text(std::string t);
  const std::string& text() const { return text_.text; }
  void set_url(std::string u) { url_ = std::move(u); }
  const std::string& url() const { return url_; }
  void set_font_size(float s);

 protected:
  glm::vec2 minimum_size() const override;
  void draw(CanvasPainter& p) override;
  void on_activated() override;
  void on_direction_changed() override;

 private:
  float scale() const;
  mutable TextBlock text_;
  std::string url_;
};

}  // namespace eng
