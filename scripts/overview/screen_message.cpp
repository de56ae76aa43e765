/*
 * Drives the opacity of one label and its panel from a single clock, age_: show_text resets it,
 * process advances it, and strength turns it into the factor that apply_strength puts into both
 * alphas.
 */
#include "scripts/overview/screen_message.h"

#include <algorithm>

#include "engine/ui/label.h"

namespace ov {
namespace {

const glm::vec4 BACKGROUND{0.07f, 0.06f, 0.05f, 0.86f};
const glm::vec4 TEXT{1.0f, 0.97f, 0.9f, 1.0f};

}  // namespace

ScreenMessage::ScreenMessage() : PanelContainer("ScreenMessage") {
  set_anchors(0.5f, 0.0f, 0.5f, 0.0f);
  set_offsets(0, 64, 0, 64);
  set_grow(eng::GrowDirection::Both, eng::GrowDirection::End);
  set_process(true);  // the fade
  set_mouse_filter(eng::MouseFilter::Ignore);
  label_ = add_new<eng::Label>("", "Text");
  label_->set_font_size(17);
  label_->set_mouse_filter(eng::MouseFilter::Ignore);
  hide();
}

void ScreenMessage::show_text(const std::string& text) {
  label_->set_text(text);
  age_ = 0.0;
  // Must come before apply_strength, because strength answers 0 for a hidden panel and the new
  // text would start out transparent.
  show();
  apply_strength();
}

const std::string& ScreenMessage::text() const { return label_->text(); }

float ScreenMessage::strength() const {
  if (!visible()) return 0.0f;
  if (age_ <= HOLD) return 1.0f;
  // At age 4.0 this is 1 - 0.5 / 1.0 = 0.5.
  return float(std::clamp(1.0 - (age_ - HOLD) / FADE, 0.0, 1.0));
}

void ScreenMessage::process(double delta) {
  if (!visible()) return;
  age_ += delta;
  if (age_ >= HOLD + FADE) {
    hide();
    return;
  }
  if (age_ > HOLD) apply_strength();
}

void ScreenMessage::apply_strength() {
  float k = strength();
  eng::PanelStyle s;
  s.color = BACKGROUND * glm::vec4(1, 1, 1, k);
  s.corner_radius = 8.0f;
  s.content_margin = {16, 10, 16, 10};
  set_style(s);
  label_->set_color(TEXT * glm::vec4(1, 1, 1, k));
}

}  // namespace ov
