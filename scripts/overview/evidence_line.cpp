#include "scripts/overview/evidence_line.h"

#include "engine/ui/canvas_painter.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "scripts/i18n.h"

namespace ov {

EvidenceMark::EvidenceMark(std::string name) : eng::Control(std::move(name)) {
  set_mouse_filter(eng::MouseFilter::Ignore);
}

void EvidenceMark::set_colour(const glm::vec4& c) {
  colour_ = c;
  queue_redraw();
}

void EvidenceMark::draw(eng::CanvasPainter& p) {
  glm::vec2 c = size() * 0.5f;
  float r = SIZE * 0.5f;
  // A dark rim keeps the pale levels apart from a bright view behind the panel.
  p.disc(c, r, {0.0f, 0.0f, 0.0f, 0.6f});
  p.disc(c, r - 1.5f, colour_);
}

EvidenceLine::EvidenceLine(std::string name) : eng::VBoxContainer(std::move(name)) {
  set_separation(4);
  set_mouse_filter(eng::MouseFilter::Ignore);
  add_new<eng::Spacer>("RuleGap")->set_custom_minimum_size({0, RULE_GAP});
  auto* row = add_new<eng::HBoxContainer>("EvidenceLevel");
  row->set_separation(8);
  row->set_mouse_filter(eng::MouseFilter::Ignore);
  mark_ = row->add_new<EvidenceMark>("EvidenceMark");
  mark_->set_v_size_flags(eng::SIZE_SHRINK_CENTER);
  level_ = row->add_new<eng::Label>("", "EvidenceLevelName");
  level_->set_font_size(FONT_SIZE);
  level_->set_bold(true);
  level_->set_mouse_filter(eng::MouseFilter::Ignore);
  note_ = add_new<eng::Label>("", "EvidenceNote");
  note_->set_font_size(FONT_SIZE);
  note_->set_wrap(true);
  note_->set_color(eng::Theme::get().text_dim);
  note_->set_mouse_filter(eng::MouseFilter::Ignore);
  hide();
}

void EvidenceLine::draw(eng::CanvasPainter& p) {
  glm::vec4 c = eng::Theme::get().text_dim;
  c.a = 0.3f;
  p.rect({{0.0f, 0.0f}, {size().x, 1.0f}}, c);
}

void EvidenceLine::show_for(const std::optional<Evidence>& e, bool now) {
  if (!e) {
    hide();
    return;
  }
  const std::string& lang = I18n::lang();
  mark_->set_colour(evidence_colour(e->level));
  level_->set_text(I18n::t(evidence_info(e->level).key));
  note_->set_text(evidence_note_shown(*e, lang, now, I18n::t(EVIDENCE_GONE_KEY)));
  show();
}

}  // namespace ov
