/*
 * Turns shapes, textures and laid-out text given in interface units into vertices, indices and
 * commands of a draw list, in pixels. px() converts the points, after which most shapes end in
 * fill_px() or stroke_px(); these smooth edges by geometry, with a fringe of vertices that fades
 * to zero alpha. begin() has to come before the triangles, because tri() counts its indices into
 * the last command. Texture, coverage flag and clip make up the state of a command, and a change
 * in one of them starts a new command unless the last is still empty.
 */
#include "engine/ui/canvas_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/text/glyph_atlas.h"
#include "engine/text/text_server.h"

namespace eng {
namespace {

constexpr float AA = 1.0f;  // fringe width in pixels
constexpr float TAU = 6.28318530718f;

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Points within 1e-4 pixels of the one before are dropped, because normalizing a zero edge between
// them would give no direction. For a closed path the last point also goes if it repeats the
// first.
std::vector<glm::vec2> dedupe(const std::vector<glm::vec2>& in, bool closed) {
  std::vector<glm::vec2> out;
  out.reserve(in.size());
  for (auto p : in)
    if (out.empty() || glm::distance(out.back(), p) > 1e-4f) out.push_back(p);
  if (closed && out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-4f) out.pop_back();
  return out;
}

// Ear clipping of a simple polygon; `ccw_sign` is the sign of its area.
void triangulate(const std::vector<glm::vec2>& p, float sign, std::vector<std::array<std::uint32_t, 3>>& out) {
  // Cuts off one convex corner at a time, as long as no other remaining point lies in its
  // triangle, and emits indices into p. Multiplying by sign makes the tests work for either
  // winding.
  std::vector<std::uint32_t> idx(p.size());
  for (std::uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
  std::size_t guard = 0;
  while (idx.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      std::uint32_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
      if (cross(p[b] - p[a], p[c] - p[b]) * sign <= 0.0f) continue;  // reflex
      bool inside = false;
      for (std::uint32_t k : idx) {
        if (k == a || k == b || k == c) continue;
        float d1 = cross(p[b] - p[a], p[k] - p[a]) * sign, d2 = cross(p[c] - p[b], p[k] - p[b]) * sign,
              d3 = cross(p[a] - p[c], p[k] - p[c]) * sign;
        if (d1 >= 0 && d2 >= 0 && d3 >= 0) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.push_back({a, b, c});
      idx.erase(idx.begin() + std::ptrdiff_t(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate: fan what is left
  }
  // Usually three points are left and this adds the last triangle; after the break above it fans
  // out more.
  for (std::size_t i = 1; i + 1 < idx.size(); ++i) out.push_back({idx[0], idx[i], idx[i + 1]});
}

}  // namespace

CanvasPainter::CanvasPainter(CanvasDrawList& list, float scale, glm::vec2 origin)
    : list_(list), scale_(scale > 0.0f ? scale : 1.0f), origin_(origin) {}

// Null removes the clip, which is written as a negative size. Otherwise the rectangle is rounded
// outwards to whole pixels: 10.4 to 20.2 becomes x 10 with width 11.
void CanvasPainter::set_clip(const Rect2* r) {
  if (!r) {
    clip_ = {0, 0, -1, -1};
    return;
  }
  glm::vec2 a = glm::floor(px(r->pos)), b = glm::ceil(px(r->end()));
  clip_ = {int(a.x), int(a.y), std::max(0, int(b.x - a.x)), std::max(0, int(b.y - a.y))};
}

void CanvasPainter::begin(const std::shared_ptr<Texture>& tex, bool coverage) {
  if (!list_.commands.empty()) {
    auto& c = list_.commands.back();
    if (c.texture == tex && c.coverage_texture == coverage && c.clip == clip_) return;
    // A command without indices has drawn nothing yet, so it takes over the new state and its
    // first_index still fits.
    if (c.index_count == 0) {
      c.texture = tex;
      c.coverage_texture = coverage;
      c.clip = clip_;
      return;
    }
  }
  CanvasCommand c;
  c.texture = tex;
  c.coverage_texture = coverage;
  c.first_index = std::uint32_t(list_.indices.size());
  c.clip = clip_;
  list_.commands.push_back(std::move(c));
}

std::uint32_t CanvasPainter::vertex(glm::vec2 pos_px, const glm::vec4& color, glm::vec2 uv) {
  list_.vertices.push_back({pos_px, uv, color});
  return std::uint32_t(list_.vertices.size() - 1);
}

void CanvasPainter::tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  list_.indices.insert(list_.indices.end(), {a, b, c});
  list_.commands.back().index_count += 3;
}

// Larger circles get more segments, within bounds: radius 2 gives 12, radius 10 gives 14 and
// radius 200 gives 96.
int CanvasPainter::segments_for(float radius_px) const {
  return std::clamp(int(radius_px * 0.6f) + 8, 12, 96);
}

void CanvasPainter::fill_px(const std::vector<glm::vec2>& in, const glm::vec4& color, bool convex) {
  std::vector<glm::vec2> p = dedupe(in, true);
  const std::size_t n = p.size();
  if (n < 3 || color.a <= 0.0f) return;
  float area = 0.0f;
  // Sums to twice the signed area, whose sign gives the winding; a flat outline has almost none
  // and is not drawn.
  for (std::size_t i = 0; i < n; ++i) area += cross(p[i], p[(i + 1) % n]);
  if (std::abs(area) < 1e-6f) return;
  const float sign = area > 0.0f ? 1.0f : -1.0f;
  // Outward normals per edge, then per vertex (mitred, limited).
  std::vector<glm::vec2> en(n), vn(n);
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 d = glm::normalize(p[(i + 1) % n] - p[i]);
    en[i] = sign > 0 ? glm::vec2(d.y, -d.x) : glm::vec2(-d.y, d.x);
  }
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 m = (en[(i + n - 1) % n] + en[i]) * 0.5f;
    float l2 = glm::dot(m, m);
    // Dividing by the squared length keeps the offset at the same distance from both edges: at a
    // right angle m is (0.5, -0.5), l2 is 0.5 and the result (1, -1). The factor 4 holds sharp
    // corners to a length of at most 2; where opposite normals cancel out, one edge's normal is
    // used instead.
    vn[i] = l2 > 1e-6f ? m * std::min(1.0f / l2, 4.0f) : en[i];
  }
  begin(nullptr, false);
  glm::vec4 clear = color;
  clear.a = 0.0f;
  std::uint32_t base = std::uint32_t(list_.vertices.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The fringe straddles the true edge, half a pixel to either side, so the shape keeps its
    // size. Vertices alternate inner, outer, which the two lambdas below rely on.
    vertex(p[i] - vn[i] * (AA * 0.5f), color);
    vertex(p[i] + vn[i] * (AA * 0.5f), clear);
  }
  auto inner = [&](std::size_t i) { return base + std::uint32_t(2 * i); };
  auto outer = [&](std::size_t i) { return base + std::uint32_t(2 * i + 1); };
  if (convex) {
    for (std::size_t i = 1; i + 1 < n; ++i) tri(inner(0), inner(i), inner(i + 1));
  } else {
    std::vector<std::array<std::uint32_t, 3>> tris;
    triangulate(p, sign, tris);
    for (auto& t : tris) tri(inner(t[0]), inner(t[1]), inner(t[2]));
  }
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t j = (i + 1) % n;
    tri(inner(i), inner(j), outer(j));
    tri(inner(i), outer(j), outer(i));
  }
}

void CanvasPainter::stroke_px(const std::vector<glm::vec2>& in, const glm::vec4& color_in, float w, bool closed,
                              bool aa) {
  std::vector<glm::vec2> p = dedupe(in, closed);
  const std::size_t n = p.size();
  if (n < 2 || color_in.a <= 0.0f || w <= 0.0f) return;
  // Two points closed would run over the same segment twice.
  if (n == 2) closed = false;
  glm::vec4 color = color_in;
  if (aa && w < AA) {  // hairlines fade instead of thinning below a pixel
    // A width of 0.25 becomes a full pixel at a quarter of the alpha.
    color.a *= w;
    w = AA;
  }
  const std::size_t segs = closed ? n : n - 1;
  std::vector<glm::vec2> sn(segs), vn(n);
  for (std::size_t i = 0; i < segs; ++i) {
    glm::vec2 d = glm::normalize(p[(i + 1) % n] - p[i]);
    sn[i] = {-d.y, d.x};
  }
  for (std::size_t i = 0; i < n; ++i) {
    bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
    // Modulo segs gives the first point of a closed path the last segment as its predecessor; each
    // end of an open path takes the normal of the one segment it has.
    glm::vec2 a = has_prev ? sn[(i + segs - 1) % segs] : sn[i];
    glm::vec2 b = has_next ? sn[i % segs] : a;
    glm::vec2 m = (a + b) * 0.5f;
    float l2 = glm::dot(m, m);
    vn[i] = l2 > 1e-6f ? m * std::min(1.0f / l2, 4.0f) : a;
  }
  begin(nullptr, false);
  glm::vec4 clear = color;
  clear.a = 0.0f;
  const float half = w * 0.5f;
  const std::uint32_t base = std::uint32_t(list_.vertices.size());
  const int per = aa ? 4 : 2;
  for (std::size_t i = 0; i < n; ++i) {
    if (aa) {
      float core = std::max(half - AA * 0.5f, 0.0f), edge = half + AA * 0.5f;
      vertex(p[i] + vn[i] * edge, clear);
      vertex(p[i] + vn[i] * core, color);
      vertex(p[i] - vn[i] * core, color);
      vertex(p[i] - vn[i] * edge, clear);
    } else {
      vertex(p[i] + vn[i] * half, color);
      vertex(p[i] - vn[i] * half, color);
    }
  }
  for (std::size_t s = 0; s < segs; ++s) {
    std::uint32_t i = base + std::uint32_t(s * per), j = base + std::uint32_t(((s + 1) % n) * per);
    for (int k = 0; k + 1 < per; ++k) {
      tri(i + k, j + k, j + k + 1);
      tri(i + k, j + k + 1, i + k + 1);
    }
  }
}

void CanvasPainter::rect(const Rect2& r, const glm::vec4& color) {
  glm::vec2 a = px(r.pos), b = px(r.end());
  fill_px({a, {b.x, a.y}, b, {a.x, b.y}}, color, true);
}

void CanvasPainter::gradient_rect(const Rect2& r, const glm::vec4& top, const glm::vec4& bottom) {
  glm::vec2 a = px(r.pos), b = px(r.end());
  // Goes past fill_px() because that takes a single colour; the edges therefore have no fringe.
  begin(nullptr, false);
  std::uint32_t i0 = vertex(a, top), i1 = vertex({b.x, a.y}, top), i2 = vertex(b, bottom), i3 = vertex({a.x, b.y}, bottom);
  tri(i0, i1, i2);
  tri(i0, i2, i3);
}

void CanvasPainter::rect_outline(const Rect2& r, const glm::vec4& color, float width) {
  // The path is drawn in by half the width so the stroke stays inside r, apart from the fringe: at
  // width 2 it runs 1 unit in.
  float h = width * 0.5f;
  glm::vec2 a = px(r.pos + glm::vec2(h)), b = px(r.end() - glm::vec2(h));
  stroke_px({a, {b.x, a.y}, b, {a.x, b.y}}, color, width * scale_, true, true);
}

namespace {
std::vector<glm::vec2> rounded_outline(glm::vec2 a, glm::vec2 b, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(b.x - a.x, b.y - a.y) * 0.5f);
  std::vector<glm::vec2> pts;
  if (radius < 0.5f) return {a, {b.x, a.y}, b, {a.x, b.y}};
  // Steps per quarter, each corner having one more point than steps: radius 8 gives 6 steps, 7
  // points a corner and 28 in all.
  int k = std::clamp(int(radius / 2.0f) + 2, 3, 16);
  const glm::vec2 centers[4] = {{b.x - radius, a.y + radius}, {b.x - radius, b.y - radius},
                                {a.x + radius, b.y - radius}, {a.x + radius, a.y + radius}};
  for (int c = 0; c < 4; ++c) {
    // Starts at the top of the top-right corner and goes clockwise on screen, as y grows
    // downwards; the order of centers has to match.
    float start = -TAU / 4.0f + float(c) * TAU / 4.0f;
    for (int i = 0; i <= k; ++i) {
      float t = start + TAU / 4.0f * float(i) / float(k);
      pts.push_back(centers[c] + radius * glm::vec2(std::cos(t), std::sin(t)));
    }
  }
  return pts;
}
}  // namespace

void CanvasPainter::rounded_rect(const Rect2& r, float radius, const glm::vec4& fill, float bw,
                                 const glm::vec4& border) {
  glm::vec2 a = px(r.pos), b = px(r.end());
  if (b.x - a.x <= 0.0f || b.y - a.y <= 0.0f) return;
  fill_px(rounded_outline(a, b, radius * scale_), fill, true);
  if (bw > 0.0f && border.a > 0.0f) {
    float h = bw * scale_ * 0.5f;
    // The path's radius shrinks by the same half width, so the border's outer edge follows the
    // fill: radius 8 and width 2 at scale 1 give a path of radius 7.
    stroke_px(rounded_outline(a + glm::vec2(h), b - glm::vec2(h), std::max(radius * scale_ - h, 0.0f)), border,
              bw * scale_, true, true);
  }
}

void CanvasPainter::polygon(const std::vector<glm::vec2>& points, const glm::vec4& color) {
  std::vector<glm::vec2> p;
  p.reserve(points.size());
  for (auto q : points) p.push_back(px(q));
  fill_px(p, color, false);
}

void CanvasPainter::polyline(const std::vector<glm::vec2>& points, const glm::vec4& color, float width, bool closed,
                             bool antialiased) {
  std::vector<glm::vec2> p;
  p.reserve(points.size());
  for (auto q : points) p.push_back(px(q));
  stroke_px(p, color, width * scale_, closed, antialiased);
}

void CanvasPainter::disc(glm::vec2 center, float radius, const glm::vec4& color) {
  int n = segments_for(radius * scale_);
  std::vector<glm::vec2> p(static_cast<std::size_t>(n));
  glm::vec2 c = px(center);
  for (int i = 0; i < n; ++i) {
    float t = TAU * float(i) / float(n);
    p[std::size_t(i)] = c + radius * scale_ * glm::vec2(std::cos(t), std::sin(t));
  }
  fill_px(p, color, true);
}

void CanvasPainter::ring(glm::vec2 center, float radius, float width, const glm::vec4& color, int segments) {
  int n = segments > 2 ? segments : segments_for(radius * scale_);
  // arc() spaces its points from end to end, so a full turn needs one more than segments; the last
  // falls on the first and dedupe() drops it.
  arc(center, radius, 0.0f, TAU, n + 1, color, width, true);
}

void CanvasPainter::arc(glm::vec2 center, float radius, float a0, float a1, int points, const glm::vec4& color,
                        float width, bool antialiased) {
  if (points < 2) return;
  bool full = std::abs(a1 - a0) >= TAU - 1e-4f;
  std::vector<glm::vec2> p;
  p.reserve(std::size_t(points));
  glm::vec2 c = px(center);
  for (int i = 0; i < points; ++i) {
    float t = a0 + (a1 - a0) * float(i) / float(points - 1);
    p.push_back(c + radius * scale_ * glm::vec2(std::cos(t), std::sin(t)));
  }
  stroke_px(p, color, width * scale_, full, antialiased);
}

void CanvasPainter::texture_rect(const Rect2& r, const std::shared_ptr<Texture>& tex, const glm::vec4& modulate,
                                 glm::vec2 uv0, glm::vec2 uv1) {
  glm::vec2 a = px(r.pos), b = px(r.end());
  begin(tex, false);
  std::uint32_t i0 = vertex(a, modulate, uv0), i1 = vertex({b.x, a.y}, modulate, {uv1.x, uv0.y}),
                i2 = vertex(b, modulate, uv1), i3 = vertex({a.x, b.y}, modulate, {uv0.x, uv1.y});
  tri(i0, i1, i2);
  tri(i0, i2, i3);
}

void CanvasPainter::glyphs(const TextLayout& layout, glm::vec2 tl, const glm::vec4& color, float outline_px) {
  if (color.a <= 0.0f) return;
  GlyphAtlas& atlas = GlyphAtlas::get();
  for (const auto& g : layout.glyphs) {
    const AtlasGlyph& ag = atlas.glyph(g.face, g.glyph, layout.px, outline_px);
    if (ag.page < 0) continue;
    glm::vec2 pen = glm::round(tl + g.pos);
    glm::vec2 a = pen + ag.offset, b = a + ag.size;
    // Called for each glyph because pages may differ; glyphs in a row on the same page still share
    // one command.
    begin(atlas.page(ag.page), true);
    std::uint32_t i0 = vertex(a, color, ag.uv0), i1 = vertex({b.x, a.y}, color, {ag.uv1.x, ag.uv0.y}),
                  i2 = vertex(b, color, ag.uv1), i3 = vertex({a.x, b.y}, color, {ag.uv0.x, ag.uv1.y});
    tri(i0, i1, i2);
    tri(i0, i2, i3);
  }
}

// The layout has to be made at this painter's scale, since its glyph positions are pixels and are
// added as they are. Shadow, outline and text are drawn in that order, so the text ends up on top.
void CanvasPainter::text(const TextLayout& layout, glm::vec2 top_left, const TextPaint& paint) {
  glm::vec2 tl = glm::round(px(top_left));
  // The outline reaches a third of its size beyond the glyph's edge: sizes
  // of 5 or 6 give a thin dark rim that keeps small light text readable over
  // a bright sky without turning it bold.
  float outline_px = paint.outline_size > 0.0f ? paint.outline_size * scale_ / 3.0f : 0.0f;
  bool outline = outline_px > 0.0f && paint.outline_color.a > 0.0f;
  if (paint.shadow_color.a > 0.0f && paint.shadow_offset != glm::vec2(0.0f)) {
    glm::vec2 off = paint.shadow_offset * scale_;
    glyphs(layout, tl + off, paint.shadow_color, outline ? outline_px : 0.0f);
  }
  if (outline) glyphs(layout, tl, paint.outline_color, outline_px);
  glyphs(layout, tl, paint.color, 0.0f);
}

void CanvasPainter::text_at_baseline(glm::vec2 baseline, std::string_view s, const TextStyle& style,
                                     const TextPaint& paint, TextAlign align) {
  auto layout = TextServer::get().layout(s, style, {}, scale_);
  glm::vec2 size = layout->size / scale_;
  float x = align == TextAlign::Left ? baseline.x : align == TextAlign::Center ? baseline.x - size.x * 0.5f
                                                                               : baseline.x - size.x;
  // text() takes the top edge, so the ascent is turned into units and taken off: 24 pixels at
  // scale 2 put the top 12 units above the baseline.
  text(*layout, {x, baseline.y - layout->ascent / scale_}, paint);
}

}  // namespace eng
