/*
 * Keeps the floating place labels and the information panel. The labels are loaded once and then
 * updated per frame: each gets a wish (rank, distance, opacity, screen box, whether it is hidden),
 * the declutterer turns the wishes into final opacities, and these are written back to the nodes.
 * Wishes, depth results and opacities are matched to the entries by index, so the order of the
 * entries must not change. The panel belongs to the interface and may be rebuilt, so its pointers
 * can be null, and most panel methods check for that.
 */
#include "scripts/overview/overview_labels.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/display.h"
#include "engine/render/label_text.h"
#include "engine/render/renderer.h"
#include "engine/io/config_file.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/label_3d.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/link_button.h"
#include "engine/ui/panel.h"
#include "engine/ui/theme.h"
#include "scripts/i18n.h"
#include "scripts/overview/evidence_line.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_ui.h"

namespace ov {
namespace {

// Works on a copy, so the theme's own panel style stays as it is.
eng::PanelStyle info_style() {
  eng::PanelStyle s = eng::Theme::get().panel;
  s.corner_radius = 8.0f;
  s.set_content_margin(14.0f);
  return s;
}

}  // namespace

// Problems in the file are logged, and the records that did load are still placed.
void Labels::make() {
  std::vector<std::string> problems;
  auto records = load_label_records(std::string(Overview::OV) + "labels.json", &problems);
  for (const auto& p : problems) eng::log_warning("overview: " + p);
  std::string lang = I18n::lang();
  for (auto& r : records) {
    auto* l = root_.add_new<eng::Label3D>("label_" + r.id);
    l->text = localised(r.name, lang);
    l->fixed_size = true;
    l->pixel_size = 0.0009f;
    l->no_depth_test = true;
    l->render_priority = 10;
    l->font_size = label_font_size(r.tier);
    l->modulate = glm::vec4(label_color(r.tier), 1.0f);
    l->outline_size = 10;
    l->outline_modulate = {0.08f, 0.06f, 0.04f, 0.85f};
    l->set_position(Overview::site_to_scene(r.pos.x, r.pos.y, r.pos.z));
    // The record is moved into the entry only after its last use above, and the measuring needs
    // the node's text and font size already set.
    entries_.push_back({l, std::move(r), {}});
    measure(entries_.back());
  }
}

// Has to run again whenever the text changes, or the box used for decluttering no longer fits what
// is drawn.
void Labels::measure(Entry& e) {
  // The same rasteriser draws the label, so its box is the drawn one.
  eng::LabelBitmap bm = eng::LabelTextRasterizer::get().rasterize(e.node->text, e.node->font_size, 0);
  e.text_px = glm::vec2(float(bm.text_width), float(bm.text_height));
}

ScreenBox Labels::screen_box(const Entry& e, const eng::Camera3D& cam, glm::vec2 viewport) const {
  // A label of fixed size is drawn pixel_size metres per text pixel at one
  // metre's depth, centred on its anchor.
  float focal = cam.projection_matrix(viewport.x / std::max(viewport.y, 1.0f))[1][1];
  // Screen pixels per text pixel. With a pixel size of 0.0009, a focal factor of 1.5 and a view
  // 1000 high this is 0.0009 * 1.5 * 500 = 0.675, so a text 200 wide gets a half width of 67.5,
  // plus 1 for the border.
  float scale = e.node->pixel_size * focal * viewport.y * 0.5f;
  glm::vec2 half = e.text_px * scale * 0.5f + glm::vec2(1.0f);
  glm::vec2 c = cam.unproject_position(e.node->global_position(), viewport);
  return {c - half, c + half};
}

void Labels::probe_depth() {
  auto* r = root_.tree() ? root_.tree()->service<eng::Renderer>() : nullptr;
  if (!r) return;
  std::vector<std::uint8_t> hidden;
  // The answer belongs to an earlier request. It is taken only if it has one flag per label;
  // otherwise the last flags stay in use.
  if (r->take_depth_probe(&hidden) && hidden.size() == entries_.size()) behind_ = hidden;
  // Counts frames down, so a new request goes out only every PROBE_EVERY frames, while answers are
  // looked for in each.
  if (--frames_to_probe_ > 0) return;
  frames_to_probe_ = PROBE_EVERY;
  std::vector<glm::vec3> pts;
  pts.reserve(entries_.size());
  for (const auto& e : entries_) pts.push_back(e.node->global_position());
  r->request_depth_probe(std::move(pts), HIDING_MARGIN);
}

void Labels::update(const eng::Camera3D* cam, bool now_mode, bool tour_close, double delta) {
  if (!cam) return;
  glm::vec3 cp = cam->global_position();
  viewport_ = glm::vec2(eng::Display::get().window_size);
  probe_depth();
  // Labels without a probe result yet count as not hidden.
  behind_.resize(entries_.size(), 0);
  // Wishes start afresh each frame, so a label that leaves the loop early keeps the default for
  // whatever was not filled in.
  wishes_.assign(entries_.size(), LabelWish{});
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    eng::Label3D* l = e.node;
    const LabelRecord& d = e.data;
    LabelWish& w = wishes_[i];
    bool high = !highlight_.empty() && d.id == highlight_;
    w.rank = label_rank(high, d.tier);
    w.dist = glm::distance(cp, l->global_position());
    if (now_mode && now_hidden(d.id)) continue;
    if (high) {
      l->modulate = {1.0f, 0.8f, 0.35f, 1.0f};
      w.wanted = labels_on_;
      w.opacity = 1.0f;
    } else {
      // Only the colour is renewed; the alpha is the declutterer's from the last frame and is
      // replaced further down.
      l->modulate = glm::vec4(label_color(d.tier), l->modulate.a);
      if (tour_close) continue;
      w.opacity = float(label_opacity(d.tier, d.id, w.dist));
      // The same 0.02 decides below whether the node is visible, so labels too faint to see do not
      // compete for room.
      w.wanted = labels_on_ && w.opacity > 0.02f;
    }
    if (!w.wanted) continue;
    // A point behind the camera has no meaningful screen position, so this comes before the box is
    // worked out.
    if (cam->is_position_behind(l->global_position())) {
      w.wanted = false;
      continue;
    }
    // Tries again when the earlier measurement gave no width.
    if (e.text_px.x <= 0.0f) measure(e);
    w.box = screen_box(e, *cam, viewport_);
    w.hidden_behind = behind_[i] != 0;
    w.cut_off = w.box.min.x < 0.0f || w.box.min.y < 0.0f || w.box.max.x > viewport_.x || w.box.max.y > viewport_.y;
  }
  // The widgets over the view: the panel, and those of the interface.
  std::vector<ScreenBox> covers;
  float ui = eng::Display::get().ui_scale;
  // Widget rectangles are in interface units and label boxes in pixels: at a scale of 1.5 an edge
  // at 400 lies at pixel 600.
  auto cover = [&](const eng::Rect2& r) { covers.push_back({r.pos * ui, r.end() * ui}); };
  if (info_showing()) cover(info_->rect());
  for (const auto& r : root_.interface().covers()) cover(r);
  // Runs even for unwanted labels, because the result must hold one opacity per entry.
  const std::vector<float>& a = declutter_.step(wishes_, covers, float(delta));
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    eng::Label3D* l = entries_[i].node;
    bool high = wishes_[i].rank == 0;
    l->set_visible(a[i] > 0.02f);
    l->modulate.a = a[i];
    l->outline_modulate.a = (high ? 0.9f : 0.85f) * a[i];
  }
}

// Gives "id:left,top,right,bottom " for each label in view, then "behind=" with the
// comma-separated ids the last probe found covered. Those ids are listed whether or not the label
// is shown. Without a camera the text is empty, lacking even "behind=".
std::string Labels::shown_boxes() const {
  eng::Camera3D* cam = root_.rig ? root_.rig->cam : nullptr;
  std::string out, behind;
  if (!cam) return out;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (i < behind_.size() && behind_[i]) behind += (behind.empty() ? "" : ",") + e.data.id;
    if (!e.node->is_visible_in_tree() || cam->is_position_behind(e.node->global_position())) continue;
    ScreenBox b = screen_box(e, *cam, viewport_);
    if (b.max.x < 0 || b.max.y < 0 || b.min.x > viewport_.x || b.min.y > viewport_.y) continue;  // off screen
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s:%.0f,%.0f,%.0f,%.0f ", e.data.id.c_str(), b.min.x, b.min.y, b.max.x, b.max.y);
    out += buf;
  }
  return out + "behind=" + behind;
}

std::string Labels::label_at(glm::vec2 pos) const {
  int i = index_at(pos);
  return i < 0 ? std::string() : entries_[std::size_t(i)].data.id;
}

// Every entry is pushed, hidden ones too, so that the index nearest_label returns is also an index
// into `entries_`.
int Labels::index_at(glm::vec2 pos) const {
  eng::Camera3D* cam = root_.rig ? root_.rig->cam : nullptr;
  if (!cam) return -1;
  std::vector<LabelOnScreen> on;
  on.reserve(entries_.size());
  for (auto& e : entries_) {
    glm::vec3 p = e.node->global_position();
    LabelOnScreen s;
    s.shown = e.node->is_visible_in_tree();
    s.behind = cam->is_position_behind(p);
    if (s.shown && !s.behind) s.screen = cam->unproject_position(p);
    on.push_back(s);
  }
  return nearest_label(on, pos);
}

void Labels::relabel(const std::string& lang) {
  for (auto& e : entries_) {
    e.node->text = localised(e.data.name, lang);
    measure(e);
  }
}

std::string Labels::link_url() {
  // A settings file with a line that cannot be read still gives the lines
  // that can.
  eng::ConfigFile cfg;
  cfg.load(I18n::settings_path());
  std::string u = cfg.get_string("about", "url");
  // Only web addresses are accepted; a missing value or another scheme falls back to the default
  // link.
  if (u.rfind("https://", 0) == 0 || u.rfind("http://", 0) == 0) return u;
  return DEFAULT_LINK_URL;
}

// The widgets belong to `ui_root`; the members only point at them, so forget_panel has to be
// called when that interface goes away.
void Labels::build_panel(eng::Control* ui_root) {
  info_ = ui_root->add_new<eng::PanelContainer>("Info");
  info_->set_style(info_style());
  // Both sides are anchored to the right edge, so the offsets below place the panel from 400 to 18
  // units left of it, 382 wide.
  info_->set_anchors(1, 0, 1, 0);
  info_->set_offsets(-400, 18, -18, 18);
  info_->set_grow(eng::GrowDirection::Begin, eng::GrowDirection::End);
  info_->set_mouse_filter(eng::MouseFilter::Stop);
  info_->hide();
  auto* box = info_->add_new<eng::VBoxContainer>("InfoBox");
  box->set_separation(10);
  info_title_ = box->add_new<eng::Label>("", "InfoTitle");
  info_title_->set_font_size(24);
  info_title_->set_wrap(true);
  info_text_ = box->add_new<eng::Label>("", "InfoText");
  info_text_->set_wrap(true);
  info_text_->set_custom_minimum_size({350, 0});
  evidence_ = box->add_new<EvidenceLine>();
  link_ = box->add_new<eng::LinkButton>(link_url(), link_url(), "Link");
  link_->hide();
  auto* close = box->add_new<eng::Button>(I18n::t("ov.close"), "Close");
  close->set_h_size_flags(eng::SIZE_SHRINK_END);
  close->pressed.connect(root_, [this] { hide_info(); });
}

// Deletes nothing. `info_data_` is kept, so what the panel last held is still known when a new one
// is built.
void Labels::forget_panel() {
  info_ = nullptr;
  info_title_ = info_text_ = nullptr;
  link_ = nullptr;
  evidence_ = nullptr;
}

void Labels::show_place(const LabelRecord& d) {
  info_data_ = InfoData{InfoData::Kind::Place, d};
  info_wide(false);
  std::string lang = I18n::lang();
  show_panel(localised(d.name, lang), localised(d.text, lang));
  // Must follow show_panel, which clears the evidence line.
  if (evidence_) evidence_->show_for(d.evidence, root_.now_mode());
}

// Does nothing unless a place is on show, so the other kinds of content stay without evidence.
void Labels::set_today(bool now) {
  if (evidence_ && info_showing() && info_data_.kind == InfoData::Kind::Place)
    evidence_->show_for(info_data_.place.evidence, now);
}

void Labels::show_about() {
  info_data_ = InfoData{InfoData::Kind::About, {}};
  info_wide(true);
  show_panel(I18n::t("app.title"), I18n::t("ov.credits"));
}

// Leaves the width alone by not calling info_wide, which is why the link has to be hidden here.
void Labels::show_follow(const std::string& title, const std::string& text) {
  info_data_ = InfoData{InfoData::Kind::Follow, {}};
  if (link_) link_->hide();
  show_panel(title, text);
}

void Labels::set_info_text(const std::string& text) {
  if (!info_) return;
  info_text_->set_text(text);
  // Shrink to the content, then grow with it.
  info_->set_offset(eng::Side::Bottom, 18.0f);
}

bool Labels::info_showing() const { return info_ && info_->visible(); }

void Labels::keep_panel_on_screen() {
  if (!info_showing() || !evidence_) return;
  const eng::Control* parent = info_->parent_control();
  if (!parent) return;
  const float room = parent->rect().end().y - PANEL_BOTTOM_CLEAR;
  // Passes how far the panel reaches below the allowed bottom: ending at 950 with a limit of 900
  // gives 50, and a negative number means room to spare.
  evidence_->fit(info_->rect().end().y - room);
}

void Labels::show_panel(const std::string& title, const std::string& text) {
  if (!info_) return;
  info_title_->set_text(title);
  info_text_->set_text(text);
  // Only a place has evidence; whatever else the panel shows comes without.
  evidence_->show_for(std::nullopt, false);
  info_->show();
}

// The content record stays, so callers asking what is on show must check info_showing as well.
void Labels::hide_info() {
  if (info_) info_->hide();
}

// The panel becomes 622 units wide for the credits and 382 for a place. The text minimum is 32
// less in both cases, so the two numbers must be changed together.
void Labels::info_wide(bool about) {
  if (!info_) return;
  link_->set_visible(about);
  info_->set_offset(eng::Side::Left, about ? -640.0f : -400.0f);
  info_text_->set_custom_minimum_size({about ? 590.0f : 350.0f, 0.0f});
  // Shrink to the content, then grow with it.
  info_->set_offset(eng::Side::Bottom, 18.0f);
}

}  // namespace ov
