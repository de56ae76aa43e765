/*
 * Places labels greedily: wanted labels are sorted by rank and distance, and each claims its box
 * unless something placed earlier or a cover is in the way. The outcome sets the direction of each
 * label's fade. Fades persist between calls and influence the next sort, so an index must keep
 * meaning the same label from frame to frame.
 */
#include "scripts/overview/label_declutter.h"

#include <algorithm>
#include <numeric>

namespace ov {

float box_overlap(const ScreenBox& a, const ScreenBox& b) {
  float x = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  float y = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  // Boxes sharing 10 by 3 pixels give 3; a gap on either axis turns negative and gives 0.
  return std::max(0.0f, std::min(x, y));
}

int label_rank(bool highlighted, std::string_view tier) {
  if (highlighted) return 0;
  return tier == "site" ? 1 : 2;
}

const std::vector<float>& LabelDeclutter::step(const std::vector<LabelWish>& wishes,
                                               const std::vector<ScreenBox>& covers, float delta) {
  std::size_t n = wishes.size();
  bool settle = fade_.size() != n;
  fade_.resize(n, 0.0f);
  out_.assign(n, 0.0f);
  placed_.assign(n, 0);
  order_.clear();
  for (std::size_t i = 0; i < n; ++i)
    if (wishes[i].wanted) order_.push_back(i);
  // A label that shows keeps its place against an equal rival a little
  // nearer, so that two labels at almost the same distance do not trade
  // places as the camera moves.
  auto key = [&](std::size_t i) { return wishes[i].dist * (fade_[i] > 0.5f ? 0.9f : 1.0f); };
  std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
    // Rank is compared first, so the bonus for showing labels works only within a rank: one at 100
    // counts as 90 and beats a hidden one at 95.
    if (wishes[a].rank != wishes[b].rank) return wishes[a].rank < wishes[b].rank;
    float ka = key(a), kb = key(b);
    return ka != kb ? ka < kb : a < b;
  });
  taken_.clear();
  for (std::size_t i : order_) {
    const LabelWish& w = wishes[i];
    // The highlighted label (rank 0) neither fades nor gives way.
    bool free = w.rank == 0 || (!w.hidden_behind && !w.cut_off);
    for (const ScreenBox& c : covers)
      if (free && w.rank != 0 && box_overlap(w.box, c) > 0.0f) free = false;
    for (const ScreenBox& t : taken_)
      if (free && w.rank != 0 && box_overlap(w.box, t) > ALLOWED_OVERLAP_PX) free = false;
    if (!free) continue;
    placed_[i] = 1;
    taken_.push_back(w.box);
  }
  float rate = FADE_SECONDS > 0.0f ? std::max(delta, 0.0f) / FADE_SECONDS : 1.0f;
  for (std::size_t i = 0; i < n; ++i) {
    float target = placed_[i] ? 1.0f : 0.0f;
    // An unwanted label drops to zero at once, so it fades in from nothing when wanted again.
    if (settle || !wishes[i].wanted || wishes[i].rank == 0)
      fade_[i] = target;
    else
      fade_[i] = target > fade_[i] ? std::min(target, fade_[i] + rate) : std::max(target, fade_[i] - rate);
    out_[i] = wishes[i].wanted ? wishes[i].opacity * fade_[i] : 0.0f;
  }
  return out_;
}

}  // namespace ov
