#pragma once
// The information panel's line on the evidence behind a place: a mark in
// the colour of its level and the level's name, and below them the note.
// Shows nothing for a place without evidence. The line follows the layout
// direction of the panel, so in Persian the mark stands at the right.
#include <optional>
#include <string>

#include "engine/ui/box_container.h"
#include "scripts/overview/place_evidence.h"

namespace eng {
class Label;
}

namespace ov {

// A small disc in the colour of a level.
class EvidenceMark : public eng::Control {
 public:
  static constexpr float SIZE = 12.0f;
  explicit EvidenceMark(std::string name = {});
  void set_colour(const glm::vec4& c);
  const glm::vec4& colour() const { return colour_; }

 protected:
  glm::vec2 minimum_size() const override { return {SIZE, SIZE}; }
  void draw(eng::CanvasPainter& p) override;

 private:
  glm::vec4 colour_{1.0f};
};

class EvidenceLine : public eng::VBoxContainer {
 public:
  static constexpr float FONT_SIZE = 15.0f;
  static constexpr float RULE_GAP = 6.0f;  // between the rule and the level's name
  static constexpr float NOTE_GAP = 4.0f;  // between the level's name and the note
  explicit EvidenceLine(std::string name = "Evidence");

  // The evidence of a place in the current language, in today's view or
  // the festival's; hidden when there is none.
  void show_for(const std::optional<Evidence>& e, bool now);
  // Keeps the panel on a short screen: with the panel `overflow` units past
  // its room, the note is cut to the lines that fit (ending with an
  // ellipsis), or hidden when not one fits, the level's name staying;
  // lines come back as room returns.
  void fit(float overflow);
  static constexpr int WHOLE = -1;
  // The lines the note is held to (0: hidden), or WHOLE.
  int note_lines() const { return note_lines_; }

  EvidenceMark* mark() const { return mark_; }
  eng::Label* level_label() const { return level_; }
  eng::Label* note_label() const { return note_; }

 protected:
  // A faint rule above the line sets it apart from the place's own text.
  void draw(eng::CanvasPainter& p) override;

 private:
  EvidenceMark* mark_ = nullptr;
  eng::Label* level_ = nullptr;
  eng::Label* note_ = nullptr;
  int note_lines_ = WHOLE;

  void set_note_lines(int n);
};

}  // namespace ov
