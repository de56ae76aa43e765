// content_preview: a small software rasterizer that draws the generated
// site (parts and terrain, straight from the generator, no files) from a
// camera given in the overview's terms, to check shapes while modelling.
//   content_preview out.png tx ty tz yaw pitch dist [width height] [parts...]
// Target in the site frame, yaw and pitch in degrees as the orbit camera.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resource/image.h"
#include "tools/content/geom/materials.h"
#include "tools/content/site/parts.h"
#include "tools/content/site/terrain.h"
#include "tools/content/kit/kit.h"
#include "tools/content/textures/textures.h"
#include "tools/content/geom/output.h"
#include "tools/content/data/layout.h"
#include <glm/gtc/matrix_transform.hpp>

using namespace content;

int main(int argc, char** argv) {
  if (argc < 8) {
    std::fprintf(stderr, "usage: content_preview out.png tx ty tz yaw pitch dist [w h] [part ...]\n");
    return 2;
  }
  glm::vec3 target{std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4])};
  float yaw = glm::radians(float(std::atof(argv[5]))), pitch = glm::radians(float(std::atof(argv[6])));
  float dist = float(std::atof(argv[7]));
  // Width and height count only as a pair: with just one of them given, both fall back to 960 x
  // 540. Part names start at argument 10, so naming parts requires giving the size first.
  int W = argc > 9 ? std::atoi(argv[8]) : 960, H = argc > 9 ? std::atoi(argv[9]) : 540;
  std::vector<std::string> only;
  for (int i = 10; i < argc; ++i) only.push_back(argv[i]);
  // Camera looks along site (-sin yaw, cos yaw) tilted by pitch.
  glm::vec3 fwd{-std::sin(yaw) * std::cos(pitch), std::cos(yaw) * std::cos(pitch), std::sin(pitch)};
  glm::vec3 eye = target - fwd * dist;
  glm::vec3 right = glm::normalize(glm::cross(fwd, glm::vec3(0, 0, 1)));
  // Needs no normalizing, since right and fwd are perpendicular unit vectors.
  glm::vec3 up = glm::cross(right, fwd);
  // About 1.43: a point 35 degrees above the view axis lands exactly on the top edge.
  float f = 1.0f / std::tan(glm::radians(70.0f) * 0.5f);  // vertical field of view 70
  float aspect = float(W) / float(H);

  std::vector<std::unique_ptr<Model>> models;
  // "kit" as the only part: the kit models in a row along site x, 4 m apart.
  if (only.size() == 1 && only[0] == "kit") {
    float x = 0.0f;
    for (const auto& d : kit_defs()) {
      auto m = std::make_unique<Model>(d.key);
      d.build(*m);
      // The piece's extent in x over all its nodes, needed because the pieces differ in width and
      // need not be centred.
      float lo = 1e9f, hi = -1e9f;
      for (std::size_t n = 0; n < m->node_count(); ++n)
        for (const auto& s : m->node_mesh(n).surfaces())
          for (const auto& p : s.positions) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
      auto shifted = std::make_unique<Model>(d.key);
      for (std::size_t n = 0; n < m->node_count(); ++n) {
        MeshBuilder& b = shifted->node(m->node_name(n));
        // The transform has to be set before the append. It moves the piece's left edge to x: one
        // spanning -1.3 to 1.3 at x = 0 shifts by 1.3, and the next starts at 2.6 + 4 = 6.6.
        b.set_transform(xf_translate({x - lo, 0.0f, 0.0f}));
        b.append(m->node_mesh(n));
      }
      x += hi - lo + 4.0f;
      models.push_back(std::move(shifted));
    }
    only.clear();
    only.push_back("none");
  }
  // "slice" among the parts: the walk-through layout's kit pieces too.
  if (std::find(only.begin(), only.end(), "slice") != only.end()) {
    auto layout = make_slice_layout();
    auto placed = std::make_unique<Model>("slice");
    // Each piece is built once and then copied for every row of the layout that uses it. The
    // reliefs are added from their own table.
    std::map<std::string, std::unique_ptr<Model>> kits;
    for (const auto& d : kit_defs()) {
      kits[d.key] = std::make_unique<Model>(d.key);
      d.build(*kits[d.key]);
    }
    for (const auto& r : relief_defs()) {
      kits[r.key] = std::make_unique<Model>(r.key);
      kit_relief(*kits[r.key], r);
    }
    for (auto& [key, rows] : layout["instances"].items()) {
      // Skips the column pieces, and layout keys for which no kit model was built.
      if (key.rfind("column_", 0) == 0 || !kits.count(key)) continue;
      const Model& km = *kits[key];
      for (const auto& row : rows) {
        // A row holds x, y, z, a turn about z in degrees and, optionally, a uniform scale. The
        // scale is multiplied on last, so it acts first: scale, turn, then move.
        glm::mat4 xf = xf_translate({row[0].get<float>(), row[1].get<float>(), row[2].get<float>()}) *
                       xf_rotate_z(glm::radians(row[3].get<float>()));
        if (row.size() > 4) xf = xf * xf_scale(glm::vec3(row[4].get<float>()));
        for (std::size_t n = 0; n < km.node_count(); ++n) {
          // All nodes of a piece are merged into one node per key.
          MeshBuilder& b = placed->node(key);
          b.set_transform(xf);
          b.append(km.node_mesh(n));
        }
      }
    }
    models.push_back(std::move(placed));
  }
  for (const auto& d : part_defs()) {
    if (!only.empty() && std::find(only.begin(), only.end(), d.name) == only.end()) continue;
    auto m = std::make_unique<Model>(d.name);
    d.build(*m);
    models.push_back(std::move(m));
  }
  // The terrain isn't among the part definitions, so it needs its own test against the list.
  if (only.empty() || std::find(only.begin(), only.end(), "ov_terrain") != only.end()) {
    auto t = std::make_unique<Model>("ov_terrain");
    build_terrain(*t);
    models.push_back(std::move(t));
  }
  // A depth of 1e30 marks a pixel nothing has covered. The fog step below relies on this to
  // recognize the sky.
  std::vector<float> depth(std::size_t(W * H), 1e30f);
  std::vector<glm::vec3> color(std::size_t(W * H), glm::vec3(0.55f, 0.68f, 0.85f));
  glm::vec3 sun = glm::normalize(glm::vec3(-0.6f, -0.3f, 0.55f));
  for (auto& m : models)
    for (std::size_t n = 0; n < m->node_count(); ++n)
      for (const auto& s : m->node_mesh(n).surfaces()) {
        auto mat = material_for(s.material);
        // Materials that are not Standard have no albedo to read here and are drawn in this grey.
        glm::vec3 alb(0.7f);
        if (mat->kind() == eng::Material::Kind::Standard) alb = glm::vec3(static_cast<eng::StandardMaterial&>(*mat).albedo);
        for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3) {
          glm::vec3 p[3];
          glm::vec3 sp[3];
          bool ok = true;
          for (int k = 0; k < 3; ++k) {
            p[k] = s.positions[s.indices[t + std::size_t(k)]];
            glm::vec3 d = p[k] - eye;
            float z = glm::dot(d, fwd);
            // A triangle with any corner less than 1 in front of the eye is dropped whole, not
            // clipped. This keeps the divisions by z below away from zero and from points behind
            // the camera.
            if (z < 1.0f) ok = false;
            // Maps the view to pixels, with y flipped because row 0 is the top. The third
            // component keeps the distance along the view axis for the depth test.
            sp[k] = {(glm::dot(d, right) / z * f / aspect * 0.5f + 0.5f) * float(W),
                     (0.5f - glm::dot(d, up) / z * f * 0.5f) * float(H), z};
          }
          if (!ok) continue;
          glm::vec3 nrm = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
          glm::vec3 c = alb;
          if (s.has_color) {
            // The first corner's colour stands for the whole triangle, as shading here is flat.
            glm::vec4 vc = s.colors[s.indices[t]];
            c *= glm::vec3(vc);
          }
          // Ranges from 0.35 facing away from the sun to 1.10 facing it; the excess over 1 is
          // clamped when the image is written.
          float lit = 0.35f + 0.75f * std::max(0.0f, glm::dot(nrm, sun));
          c *= lit;
          // The bounding box is cut to the image, so the pixel loops never index outside the
          // buffers.
          float minx = std::max(0.0f, std::min({sp[0].x, sp[1].x, sp[2].x}));
          float maxx = std::min(float(W - 1), std::max({sp[0].x, sp[1].x, sp[2].x}));
          float miny = std::max(0.0f, std::min({sp[0].y, sp[1].y, sp[2].y}));
          float maxy = std::min(float(H - 1), std::max({sp[0].y, sp[1].y, sp[2].y}));
          float area = (sp[1].x - sp[0].x) * (sp[2].y - sp[0].y) - (sp[2].x - sp[0].x) * (sp[1].y - sp[0].y);
          // Triangles seen edge-on cover nothing, and their area would be a divisor near zero.
          if (std::abs(area) < 1e-9f) continue;
          for (int y = int(miny); y <= int(maxy); ++y)
            for (int x = int(minx); x <= int(maxx); ++x) {
              float px = float(x) + 0.5f, py = float(y) + 0.5f;
              // Dividing by the signed area makes the weights positive inside for either winding,
              // so back faces are drawn too.
              float w0 = ((sp[1].x - px) * (sp[2].y - py) - (sp[2].x - px) * (sp[1].y - py)) / area;
              float w1 = ((sp[2].x - px) * (sp[0].y - py) - (sp[0].x - px) * (sp[2].y - py)) / area;
              float w2 = 1.0f - w0 - w1;
              if (w0 < 0 || w1 < 0 || w2 < 0) continue;
              // Across the screen 1/z changes linearly, not z itself. Halfway between depths 2 and
              // 6 this gives 1 / (0.25 + 0.083) = 3, where a plain average would say 4.
              float z = 1.0f / (w0 / sp[0].z + w1 / sp[1].z + w2 / sp[2].z);
              std::size_t i = std::size_t(y * W + x);
              if (z < depth[i]) {
                depth[i] = z;
                color[i] = c;
              }
            }
        }
      }
  eng::Image img(W, H, eng::Image::Format::RGB8);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      glm::vec3 c = color[std::size_t(y * W + x)];
      // Fog grows with distance: about 11 percent at 1000, 45 percent at 5000.
      float fog = 1.0f - std::exp(-depth[std::size_t(y * W + x)] * 0.00012f);
      // Without this the sky's huge depth would count as full fog and replace its colour.
      if (depth[std::size_t(y * W + x)] > 1e29f) fog = 0.0f;
      c = glm::mix(c, glm::vec3(0.7f, 0.76f, 0.85f), fog);
      c = glm::pow(glm::clamp(c, 0.0f, 1.0f), glm::vec3(1.0f / 2.2f));
      img.set_pixel(x, y, glm::vec4(c, 1.0f));
    }
  std::string err;
  if (!img.save_png(argv[1], &err)) {
    std::fprintf(stderr, "content_preview: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
