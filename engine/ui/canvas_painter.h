#pragma once
// Appends 2D shapes and text to a canvas draw list. Every coordinate given
// is in interface units relative to the painter's origin (a control's
// top-left corner); the painter turns them into window pixels. Edges are
// antialiased with a one-pixel fringe.
#include <string_view>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/text/shaped_text.h"
#include "engine/text/text_style.h"
#include "engine/ui/rect2.h"

namespace eng {

class CanvasPainter {
 public:
  CanvasPainter(CanvasDrawList& list, float scale, glm::vec2 origin);

  float scale() const { return scale_; }
  glm::vec2 origin() const { return origin_; }

  // Commands after this are clipped to `r` (units, relative to the origin);
  // an empty optional removes the clip.
  void set_clip(const Rect2* r);

  void rect(const Rect2& r, const glm::vec4& color);
  // A rectangle shaded from `top` to `bottom` (a backdrop, a sheen).
  void gradient_rect(const Rect2& r, const glm::vec4& top, const glm::vec4& bottom);
  void rect_outline(const Rect2& r, const glm::vec4& color, float width);
  void rounded_rect(const Rect2& r, float radius, const glm::vec4& fill, float border_width = 0.0f,
                    const glm::vec4& border_color = glm::vec4(0.0f));
  // Any simple polygon, convex or not, in either winding.
  void polygon(const std::vector<glm::vec2>& points, const glm::vec4& color);
  void polyline(const std::vector<glm::vec2>& points, const glm::vec4& color, float width, bool closed = false,
                bool antialiased = true);
  void disc(glm::vec2 center, float radius, const glm::vec4& color);
  void ring(glm::vec2 center, float radius, float width, const glm::vec4& color, int segments = 0);
  // Angles in radians, measured from +x toward +y (clockwise on screen);
  // `points` along the arc including both ends.
  void arc(glm::vec2 center, float radius, float start_angle, float end_angle, int points, const glm::vec4& color,
           float width, bool antialiased = true);
  void texture_rect(const Rect2& r, const std::shared_ptr<Texture>& tex, const glm::vec4& modulate = glm::vec4(1.0f),
                    glm::vec2 uv0 = glm::vec2(0.0f), glm::vec2 uv1 = glm::vec2(1.0f));

  // A laid-out text with its top-left at `top_left`.
  void text(const TextLayout& layout, glm::vec2 top_left, const TextPaint& paint);
  // One line with its baseline starting at `baseline` (left-aligned), or
  // ending there (`align` Right) or centred on it.
  void text_at_baseline(glm::vec2 baseline, std::string_view text, const TextStyle& style, const TextPaint& paint,
                        TextAlign align = TextAlign::Left);

 private:
  glm::vec2 px(glm::vec2 p) const { return (origin_ + p) * scale_; }
  void begin(const std::shared_ptr<Texture>& tex, bool coverage);
  std::uint32_t vertex(glm::vec2 pos_px, const glm::vec4& color, glm::vec2 uv = glm::vec2(0.0f));
  void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Fill of a closed outline in pixels, with an antialiased fringe.
  void fill_px(const std::vector<glm::vec2>& pts, const glm::vec4& color, bool convex);
  void stroke_px(const std::vector<glm::vec2>& pts, const glm::vec4& color, float width_px, bool closed, bool aa);
  void glyphs(const TextLayout& layout, glm::vec2 top_left_px, const glm::vec4& color, float outline_px);
  int segments_for(float radius_px) const;

  CanvasDrawList& list_;
  float scale_;
  glm::vec2 origin_;
  glm::ivec4 clip_{0, 0, -1, -1};
};

}  // namespace eng
