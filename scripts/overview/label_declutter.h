#pragma once
// Which place labels may show this frame, on the screen as it is: a label
// whose box overlaps the box of a label of higher rank (the highlighted one,
// then the terrace's places, then the land's; nearer before farther within
// a rank), whose anchor stands behind near geometry, which the screen's
// edge cuts, or which a widget of the interface covers, fades out over a
// short time, and fades back in once it is free; the highlighted label
// neither fades nor gives way. Pure arithmetic on screen boxes, so it is
// tested without a scene.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace ov {

struct ScreenBox {
  glm::vec2 min{0.0f}, max{0.0f};  // pixels
};
// Overlap of two boxes, in pixels along the axis where it is smaller (0
// when apart).
float box_overlap(const ScreenBox& a, const ScreenBox& b);

struct LabelWish {
  bool wanted = false;   // shown by the rules before decluttering (bands, modes, names on)
  float opacity = 0.0f;  // its opacity by those rules
  int rank = 2;          // 0 first
  float dist = 0.0f;     // metres from the camera
  ScreenBox box;
  bool hidden_behind = false;  // behind near geometry
  bool cut_off = false;        // its box reaches past the screen's edge
};

// The rank of a label: the highlighted one first, then the terrace's places.
int label_rank(bool highlighted, std::string_view tier);

class LabelDeclutter {
 public:
  static constexpr float FADE_SECONDS = 0.3f;
  static constexpr float ALLOWED_OVERLAP_PX = 2.0f;  // boxes may touch by this much

  // One frame: the opacity of each label (its wish's opacity times its
  // declutter fade). The first frame, or one with another number of labels,
  // takes the settled state at once.
  const std::vector<float>& step(const std::vector<LabelWish>& wishes, const std::vector<ScreenBox>& covers,
                                 float delta);
  // Whether label i is placed (free of higher ranks, covers and geometry) this frame.
  bool placed(std::size_t i) const { return i < placed_.size() && placed_[i]; }

 private:
  std::vector<float> fade_;  // 0..1 per label
  std::vector<float> out_;
  std::vector<char> placed_;
  std::vector<std::size_t> order_;
  std::vector<ScreenBox> taken_;
};

}  // namespace ov
