#include "scripts/overview/evidence_line.h"

#include <algorithm>
#include <cmath>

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
  set_separation(int(NOTE_GAP));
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
  set_note_lines(WHOLE);
  show();
}

void EvidenceLine::set_note_lines(int n) {
  if (n == note_lines_) return;
  note_lines_ = n;
  note_->set_visible(n != 0);
  note_->set_max_lines(n > 0 ? n : 0);
  note_->set_trim(n > 0);
}

void EvidenceLine::fit(float overflow) {
  if (!visible()) return;
  // The panel's rect is read only once the layout has caught up with the
  // last cut, so that no overflow is given up twice.
  if (note_->visible() && std::abs(note_->size().y - note_->combined_minimum_size().y) > 0.5f) return;
  const eng::TextLayout& l = note_->text_layout();
  if (l.lines.empty() || l.line_height <= 0.0f) return;
  const float line = l.line_height / l.scale;
  const int shown = note_lines_ == 0 ? 0 : int(l.lines.size());
  if (overflow > 0.5f) {
    if (shown == 0) return;  // nothing more to give
    const int keep = std::max(0, shown - int(std::ceil(overflow / line)));
    if (keep < shown) set_note_lines(keep);
  } else if (note_lines_ != WHOLE && -overflow >= line + NOTE_GAP) {
    // Everything shows already: no longer held to a count. A hidden note
    // brings back its gap with its first line, so that room is kept too.
    if (note_lines_ > 0 && !note_->is_trimmed())
      set_note_lines(WHOLE);
    else
      set_note_lines(note_lines_ + int(std::floor((-overflow - NOTE_GAP) / line)));
  }
}

}  // namespace ov
