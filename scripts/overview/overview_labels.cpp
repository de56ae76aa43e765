// The place labels over the site: made once, faded by camera distance every
// frame, picked by clicks.
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/label_3d.h"
#include "scripts/i18n.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview.h"

namespace ov {

void Overview::_make_labels() {
  std::string err;
  auto records = load_label_records(std::string(OV) + "labels.json", &err);
  if (!err.empty()) eng::log_warning("overview: " + err);
  std::string lang = I18n::lang();
  for (auto& r : records) {
    auto* l = add_new<eng::Label3D>("label_" + r.id);
    l->text = localised(r.name, lang);
    l->fixed_size = true;
    l->pixel_size = 0.0009f;
    l->no_depth_test = true;
    l->render_priority = 10;
    l->font_size = label_font_size(r.tier);
    l->modulate = glm::vec4(label_color(r.tier), 1.0f);
    l->outline_size = 10;
    l->outline_modulate = {0.08f, 0.06f, 0.04f, 0.85f};
    l->set_position(site_to_scene(r.pos.x, r.pos.y, r.pos.z));
    _labels.push_back({l, std::move(r)});
  }
}

void Overview::_update_labels() {
  eng::Camera3D* cam = rig ? rig->cam : nullptr;
  if (!cam) return;
  glm::vec3 cp = cam->global_position();
  bool tour_close = activities.tour && activities.tour->showing() && rig->dist < 700.0f;
  for (auto& e : _labels) {
    eng::Label3D* l = e.node;
    const LabelRecord& d = e.data;
    if (now_mode() && now_hidden(d.id)) {
      l->set_visible(false);
      continue;
    }
    if (!_highlight.empty() && d.id == _highlight) {
      l->set_visible(labels_on);
      l->modulate = {1.0f, 0.8f, 0.35f, 1.0f};
      l->outline_modulate.a = 0.9f;
      continue;
    }
    glm::vec3 tier = label_color(d.tier);
    l->modulate = glm::vec4(tier, l->modulate.a);
    if (tour_close) {
      l->set_visible(false);
      continue;
    }
    float dd = glm::distance(cp, l->global_position());
    float a = float(label_opacity(d.tier, d.id, dd));
    l->set_visible(labels_on && a > 0.02f);
    l->modulate.a = a;
    l->outline_modulate.a = 0.85f * a;
  }
}

std::string Overview::_label_at(glm::vec2 pos) const {
  int i = _label_index_at(pos);
  return i < 0 ? std::string() : _labels[std::size_t(i)].data.id;
}

int Overview::_label_index_at(glm::vec2 pos) const {
  eng::Camera3D* cam = rig ? rig->cam : nullptr;
  if (!cam) return -1;
  std::vector<LabelOnScreen> on;
  on.reserve(_labels.size());
  for (auto& e : _labels) {
    glm::vec3 p = e.node->global_position();
    LabelOnScreen s;
    s.shown = e.node->is_visible_in_tree();
    s.behind = cam->is_position_behind(p);
    if (s.shown && !s.behind) s.screen = cam->unproject_position(p);
    on.push_back(s);
  }
  return nearest_label(on, pos);
}

void Overview::_on_click(glm::vec2 pos) {
  if (activities.quiz && activities.quiz->showing()) {
    activities.quiz->click(_label_at(pos));
    return;
  }
  int i = _label_index_at(pos);
  if (i < 0) {
    _hide_info();
    return;
  }
  _show_info(_labels[std::size_t(i)].data, true);
}

void Overview::_show_info(const LabelRecord& d, bool fly) {
  _info_data = InfoData{InfoData::Kind::Place, d};
  if (activities.map) activities.map->mark_visited(d.id);
  _info_wide(false);
  std::string lang = I18n::lang();
  _show_panel(localised(d.name, lang), localised(d.text, lang));
  if (fly && rig)
    rig->fly_to(site_to_scene(d.pos.x, d.pos.y, d.pos.z - 12.0), pick_distance(d), -32.0f);
}

void Overview::_show_about() {
  _info_data = InfoData{InfoData::Kind::About, {}};
  _info_wide(true);
  _show_panel(I18n::t("app.title"), I18n::t("ov.credits"));
}

}  // namespace ov
