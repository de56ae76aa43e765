#pragma once
// The place labels over the site and the information panel: labels are
// made once, faded by camera distance every frame, kept clear of each
// other, of the interface's widgets and of near geometry in front of them
// (label_declutter), and picked by clicks;
// the panel, part of every build of the interface layer, shows a place or
// the About text in a narrow or a wide mode. A part of the overview root.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "scripts/overview/label_declutter.h"
#include "scripts/overview/place_labels.h"

namespace eng {
class Camera3D;
class Control;
class Label;
class Label3D;
class LinkButton;
class PanelContainer;
}  // namespace eng

namespace ov {

class EvidenceLine;
class Overview;

class Labels {
 public:
  struct Entry {
    eng::Label3D* node;
    LabelRecord data;
    glm::vec2 text_px{0.0f};  // the text's box in the label's own pixels
  };
  // What the panel shows, or last showed.
  struct InfoData {
    enum class Kind { None, Place, About, Follow } kind = Kind::None;
    LabelRecord place;
  };
  // The About panel's link: section "about", key "url" of the settings
  // file, else this address.
  static constexpr const char* DEFAULT_LINK_URL = "https://en.wikipedia.org/wiki/Persepolis";
  static std::string link_url();

  explicit Labels(Overview& root) : root_(root) {}

  // One billboard label per record of labels.json.
  void make();
  // Fades and shows the labels for this frame's camera; in now mode the
  // places of today's land hide, and a close view of the tour shows only
  // the highlighted label. Then the declutter: labels give way to labels
  // of higher rank, to the widgets over the view and to near geometry.
  void update(const eng::Camera3D* cam, bool now_mode, bool tour_close, double delta);
  // The screen box of a label in pixels for a camera and viewport.
  ScreenBox screen_box(const Entry& e, const eng::Camera3D& cam, glm::vec2 viewport) const;
  // What a capture reports about its labels: "id:x0,y0,x1,y1 " for each
  // label shown on the screen, then "behind=" and the ids of those behind
  // near geometry at the last probe, comma-separated.
  std::string shown_boxes() const;
  // Metres a surface must stand in front of a label's anchor to hide it.
  static constexpr float HIDING_MARGIN = 5.0f;
  // The depth of the scene is probed for the anchors every this many frames.
  static constexpr int PROBE_EVERY = 6;
  // The label under a screen point (nearest within 60 pixels of the shown
  // ones in front of the camera): its index, or -1; its id, or "".
  int index_at(glm::vec2 pos) const;
  std::string label_at(glm::vec2 pos) const;
  // The labels' texts in another language.
  void relabel(const std::string& lang);

  const std::vector<Entry>& entries() const { return entries_; }
  bool labels_on() const { return labels_on_; }
  void set_labels_on(bool on) { labels_on_ = on; }
  const std::string& highlight() const { return highlight_; }
  void set_highlight(std::string id) { highlight_ = std::move(id); }

  // The information panel, made into the interface root with every build;
  // `forget_panel` when that layer goes.
  void build_panel(eng::Control* ui_root);
  void forget_panel();
  // A place's name and text, and under them what its reconstruction rests
  // on (in today's view as today's view words it).
  void show_place(const LabelRecord& d);
  void show_about();
  // Today's view switched: a place in the panel says again what stands of it.
  void set_today(bool now);
  // A followed delegation: the panel keeps the width it has (wide after
  // the About text), without the link.
  void show_follow(const std::string& title, const std::string& text);
  // New text under the same title (the follow mode's stage line).
  void set_info_text(const std::string& text);
  void hide_info();
  bool info_showing() const;
  const InfoData& info() const { return info_data_; }
  // Narrow (a place) or wide (the About text, with the link).
  void info_wide(bool about);
  // The panel ends this far above the bottom of the interface root: clear
  // of the bar (its top 58 up) with a small gap.
  static constexpr float PANEL_BOTTOM_CLEAR = 62.0f;
  // On a short screen a place's evidence note gives up lines so that the
  // panel, its close button included, ends above the bar.
  void keep_panel_on_screen();
  eng::PanelContainer* panel() const { return info_; }
  eng::Label* info_title() const { return info_title_; }
  eng::LinkButton* link() const { return link_; }
  EvidenceLine* evidence_line() const { return evidence_; }

 private:
  void show_panel(const std::string& title, const std::string& text);
  void measure(Entry& e);
  void probe_depth();

  Overview& root_;
  std::vector<Entry> entries_;
  bool labels_on_ = true;
  std::string highlight_;
  LabelDeclutter declutter_;
  std::vector<LabelWish> wishes_;
  std::vector<std::uint8_t> behind_;  // per label: behind near geometry at the last probe
  int frames_to_probe_ = 0;
  glm::vec2 viewport_{0.0f};  // of the last update
  InfoData info_data_;
  eng::PanelContainer* info_ = nullptr;
  eng::Label* info_title_ = nullptr;
  eng::Label* info_text_ = nullptr;
  eng::LinkButton* link_ = nullptr;
  EvidenceLine* evidence_ = nullptr;
};

}  // namespace ov
