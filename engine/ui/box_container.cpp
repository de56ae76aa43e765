/*
 * Lays visible children out along one axis, chosen by vertical_, which indexes the vectors as 1
 * for y and 0 for x. minimum_size() reports the sum of the children's minimums along that axis and
 * the largest across it. layout_children() starts from the same minimums, shares or shifts by what
 * is left over, then hands each child a cell through fit_child(). Hidden children count in
 * neither, so they leave no gap.
 */
#include "engine/ui/box_container.h"

#include <vector>

#include "engine/scene/class_registry.h"
#include "engine/ui/panel.h"

namespace eng {

BoxContainer::BoxContainer(bool vertical, std::string name) : Control(std::move(name)), vertical_(vertical) {
  set_mouse_filter(MouseFilter::Pass);
}

void BoxContainer::set_separation(float s) {
  separation_ = s;
  update_minimum_size();
}

void BoxContainer::set_alignment(BoxAlign a) {
  align_ = a;
  queue_layout();
}

glm::vec2 BoxContainer::minimum_size() const {
  glm::vec2 m{0.0f};
  int n = 0;
  const int along = vertical_ ? 1 : 0, across = 1 - along;
  for_each_child_control([&](Control* c) {
    if (!c->visible()) return;
    glm::vec2 cm = c->combined_minimum_size();
    m[along] += cm[along];
    m[across] = std::max(m[across], cm[across]);
    ++n;
  });
  // Separations lie only between visible children: three at 8 units add 16, a single one adds
  // nothing.
  if (n > 1) m[along] += separation_ * float(n - 1);
  return m;
}

void BoxContainer::layout_children() {
  std::vector<Control*> kids;
  for_each_child_control([&](Control* c) {
    if (c->visible()) kids.push_back(c);
  });
  if (kids.empty()) return;
  const int along = vertical_ ? 1 : 0;
  const bool mirror = !vertical_ && is_rtl();
  const Rect2& r = rect();
  float total_min = separation_ * float(kids.size() - 1);
  float ratio_sum = 0.0f;
  std::vector<float> sizes(kids.size());
  for (std::size_t i = 0; i < kids.size(); ++i) {
    sizes[i] = kids[i]->combined_minimum_size()[along];
    total_min += sizes[i];
    std::uint8_t f = vertical_ ? kids[i]->v_size_flags() : kids[i]->h_size_flags();
    if (f & SIZE_EXPAND) ratio_sum += kids[i]->stretch_ratio();
  }
  // At zero or below neither branch runs: children keep their minimums from the start edge, and a
  // row too long for rect() runs past its end.
  float spare = r.size[along] - total_min;
  float start = 0.0f;
  if (spare > 0.0f && ratio_sum > 0.0f) {
    // Share the spare room; a child whose share is below its minimum keeps
    // its minimum, and the others share what is left.
    std::vector<bool> fixed(kids.size(), false);
    float room = r.size[along] - separation_ * float(kids.size() - 1);
    // Each round that goes on has fixed at least one more child. With 300 units, separation 10 and
    // three equal children of minimum 200, 20 and 20, room is 280 and the first share 93.3; the
    // first child is fixed at 200, and round two gives the others 40 each.
    for (int round = 0; round < 8; ++round) {
      float fixed_sum = 0.0f, ratios = 0.0f;
      for (std::size_t i = 0; i < kids.size(); ++i) {
        std::uint8_t f = vertical_ ? kids[i]->v_size_flags() : kids[i]->h_size_flags();
        bool expands = (f & SIZE_EXPAND) && !fixed[i];
        if (expands)
          ratios += kids[i]->stretch_ratio();
        else
          fixed_sum += kids[i]->combined_minimum_size()[along];
      }
      bool changed = false;
      for (std::size_t i = 0; i < kids.size(); ++i) {
        std::uint8_t f = vertical_ ? kids[i]->v_size_flags() : kids[i]->h_size_flags();
        float m = kids[i]->combined_minimum_size()[along];
        if ((f & SIZE_EXPAND) && !fixed[i]) {
          float share = ratios > 0.0f ? (room - fixed_sum) * kids[i]->stretch_ratio() / ratios : 0.0f;
          if (share < m) {
            fixed[i] = true;
            changed = true;
          }
          sizes[i] = std::max(share, m);
        } else {
          sizes[i] = m;
        }
      }
      if (!changed) break;
    }
  } else if (spare > 0.0f) {
    start = align_ == BoxAlign::Center ? spare * 0.5f : align_ == BoxAlign::End ? spare : 0.0f;
  }
  float at = start;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    Rect2 cell = r;
    if (vertical_) {
      cell.pos.y = r.pos.y + at;
      cell.size.y = sizes[i];
    } else {
      // Mirrored cells are measured back from the right edge: in a row 300 wide at x 0, a first
      // child of 200 starts at 100.
      cell.pos.x = mirror ? r.pos.x + r.size.x - at - sizes[i] : r.pos.x + at;
      cell.size.x = sizes[i];
    }
    // Along the row a child has exactly its cell; across, its flags decide.
    std::uint8_t hf = kids[i]->h_size_flags(), vf = kids[i]->v_size_flags();
    if (vertical_)
      vf |= SIZE_FILL;
    else
      hf |= SIZE_FILL;
    fit_child(kids[i], cell, is_rtl(), hf, vf);
    at += sizes[i] + separation_;
  }
}

Spacer::Spacer(std::string name) : Control(std::move(name)) {
  set_size_flags(SIZE_EXPAND_FILL, SIZE_EXPAND_FILL);
  set_mouse_filter(MouseFilter::Ignore);
}

ENG_REGISTER_NODE_CLASS("HBoxContainer", HBoxContainer);
ENG_REGISTER_NODE_CLASS("VBoxContainer", VBoxContainer);
ENG_REGISTER_NODE_CLASS("Spacer", Spacer);

}  // namespace eng
