#include "tools/content/data/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rng.h"
#include "tools/content/site/land.h"
#include "tools/content/site/plan.h"
#include "tools/content/site/stairs_m4.h"
#include "tools/content/site/terrain.h"

namespace content {

using ojson = nlohmann::ordered_json;

namespace {

ojson row(float x, float y, float z, float yaw) { return ojson::array({round_to(x), round_to(y), round_to(z), round_to(yaw, 2)}); }
ojson row(float x, float y, float z, float yaw, float scale) {
  ojson r = row(x, y, z, yaw);
  r.push_back(round_to(scale));
  return r;
}

void add(ojson& inst, const char* key, ojson r) {
  if (!inst.contains(key)) inst[key] = ojson::array();
  inst[key].push_back(std::move(r));
}

// The reliefs, merlons and guard slabs of one Apadana stairway.
void stair_reliefs(ojson& inst, const M4Stair& st, float yaw, bool east) {
  const float slabs[4] = {19.76f, 25.69f, 31.61f, 37.54f};
  const char* regs[3] = {"a", "b", "c"};
  const float reg_z[3] = {14.74f, 13.52f, 12.30f};
  const float front = 8.15f, wing = 0.15f;
  for (int r = 0; r < 3; ++r)
    for (float s : slabs) {
      // Delegations on one wing, nobles on the other; the figures walk
      // toward the centre ("_l" walks to the viewer's left).
      glm::vec2 pd = st.at(-s, wing), pn = st.at(s, wing);
      std::string deleg = std::string("relief_deleg_") + regs[r] + (east ? "" : "_l");
      add(inst, deleg.c_str(), row(pd.x, pd.y, reg_z[r], yaw));
      add(inst, east ? "relief_nobles_l" : "relief_nobles", row(pn.x, pn.y, reg_z[r], yaw));
    }
  for (float z : {12.08f, 13.30f, 14.52f, 15.74f})
    for (float s : slabs)
      for (float sg : {-1.0f, 1.0f}) {
        glm::vec2 p = st.at(sg * s, wing);
        add(inst, "relief_rosettes", row(p.x, p.y, z, yaw));
      }
  for (float s : {2.8f, 8.4f, 14.0f})
    for (float sg : {-1.0f, 1.0f}) {
      glm::vec2 p = st.at(sg * s, front);
      add(inst, sg < 0 ? "relief_guards" : "relief_guards_l", row(p.x, p.y, 12.30f, yaw));
    }
  for (float sg : {-1.0f, 1.0f}) {
    glm::vec2 p = st.at(sg * 8.4f, front);
    add(inst, sg < 0 ? "relief_lion_bull" : "relief_lion_bull_l", row(p.x, p.y, 13.50f, yaw));
  }
  glm::vec2 f = st.at(0.0f, front);
  add(inst, "relief_farvahar", row(f.x, f.y, 15.00f, yaw));
}

void stair_merlons(ojson& inst, const M4Stair& st, float yaw) {
  for (float sg : {-1.0f, 1.0f}) {
    // Wing parapets, the whole wing: about one merlon a metre, the last
    // half a merlon from the wing's end.
    const float s0 = 17.3f, s1 = M4_WING_END_S - 0.5f;
    const int n = int(std::lround(s1 - s0));
    for (int i = 0; i <= n; ++i) {
      const float s = s0 + (s1 - s0) * float(i) / float(n);
      glm::vec2 p = st.at(sg * s, M4_MERLON_T);
      add(inst, "merlon", row(p.x, p.y, 16.16f, yaw));
    }
    for (float s = 16.3f; s > 6.5f; s -= 1.0f) {  // sloping flight parapets
      glm::vec2 p = st.at(sg * s, 7.45f);
      float k = (16.8f - s) / 11.2f;
      add(inst, "merlon", row(p.x, p.y, plan::Z_NORTH + 1.1f + k * (plan::Z_APADANA - plan::Z_NORTH), yaw));
    }
  }
  for (float s = -5.0f; s < 5.1f; s += 1.0f) {  // top of the central panel
    glm::vec2 p = st.at(s, 7.45f);
    add(inst, "merlon", row(p.x, p.y, 16.3f, yaw));
  }
}

}  // namespace

ojson make_slice_layout() {
  ojson inst = ojson::object();
  stair_reliefs(inst, m4_east(), 90.0f, true);
  stair_reliefs(inst, m4_north(), 180.0f, false);
  stair_merlons(inst, m4_east(), 90.0f);
  stair_merlons(inst, m4_north(), 180.0f);
  ojson bodies = ojson::array();
  // Braziers: the stair top, the Gate's doors, the north portico.
  std::vector<glm::vec3> braziers;
  for (float y : {176.0f, 180.0f, 184.0f, 188.0f, 192.0f, 193.5f}) braziers.push_back({-196.5f, y, plan::Z_NORTH});
  for (float y : {179.6f, 189.9f}) {
    braziers.push_back({-165.0f, y, plan::Z_NORTH});
    braziers.push_back({-128.4f, y, plan::Z_NORTH});
  }
  braziers.push_back({-152.2f, 167.0f, plan::Z_NORTH});
  braziers.push_back({-140.4f, 167.0f, plan::Z_NORTH});
  for (int i = 0; i < 12; ++i) braziers.push_back({-156.5f + 4.9f * float(i) + (i >= 6 ? 1.0f : 0.0f), 115.6f, plan::Z_APADANA});
  for (const auto& b : braziers) {
    add(inst, "brazier", row(b.x, b.y, b.z, 0.0f));
    bodies.push_back({round_to(b.x), round_to(b.y), round_to(b.z), 0.45});
  }
  // Vegetation on the plain strip west of the terrace (x -240..-218).
  eng::Rng rng(5101);
  auto on_strip = [&](float margin) {
    for (int tries = 0; tries < 100; ++tries) {
      float x = float(rng.randf_range(-240.0, -219.0 - margin)), y = float(rng.randf_range(2.0, 238.0));
      if (y > 166.0f && y < 203.0f && x > -236.0f) continue;  // keep the approach to the stairs open
      return glm::vec2(x, y);
    }
    return glm::vec2(-238.0f, 10.0f);
  };
  for (int i = 0; i < 160; ++i) {
    glm::vec2 p = on_strip(0.0f);
    add(inst, "veg_grass", row(p.x, p.y, terrain_height(p.x, p.y), float(rng.randf_range(0, 360)), float(rng.randf_range(0.7, 1.4))));
  }
  for (int i = 0; i < 40; ++i) {
    glm::vec2 p = on_strip(1.0f);
    add(inst, "veg_shrub", row(p.x, p.y, terrain_height(p.x, p.y), float(rng.randf_range(0, 360)), float(rng.randf_range(0.8, 1.3))));
  }
  for (int i = 0; i < 12; ++i) {
    glm::vec2 p{-236.0f, 20.0f + 12.0f * float(i)};
    p.x += float(rng.randf_range(-2.0, 2.0));
    float z = terrain_height(p.x, p.y);
    add(inst, "veg_tree", row(p.x, p.y, z, float(rng.randf_range(0, 360)), float(rng.randf_range(0.85, 1.15))));
    bodies.push_back({round_to(p.x), round_to(p.y), round_to(z), 0.35});
  }
  for (int i = 0; i < 16; ++i) {
    float y = i < 8 ? 140.0f + 3.5f * float(i) : 205.0f + 3.5f * float(i - 8);
    glm::vec2 p{-224.0f, y};
    float z = terrain_height(p.x, p.y);
    add(inst, "veg_cypress", row(p.x, p.y, z, 0.0f, float(rng.randf_range(0.9, 1.1))));
    bodies.push_back({round_to(p.x), round_to(p.y), round_to(z), 0.35});
  }
  // Column positions: colliders in the walk-through, one row per column.
  for (const auto& c : plan::apadana_hall_columns()) add(inst, "column_apadana_hall", row(c.x, c.y, plan::Z_APADANA, 0.0f));
  for (char s : {'n', 'w', 'e'})
    for (const auto& c : plan::apadana_portico_columns(s)) add(inst, "column_apadana_portico", row(c.x, c.y, plan::Z_APADANA, 0.0f));
  for (const auto& c : plan::gate_columns()) add(inst, "column_gate", row(c.x, c.y, plan::Z_NORTH, 0.0f));
  // Column bodies of the guardians: four along each body.
  for (float y : {182.80f, 186.70f}) {
    for (int k = 0; k < 4; ++k) {
      bodies.push_back({round_to(-163.0f + 1.3f * float(k)), round_to(y), 13.34, 1.0});
      bodies.push_back({round_to(-130.3f - 1.3f * float(k)), round_to(y), 13.34, 1.0});
    }
  }
  ojson roofed = ojson::array();
  auto roof = [&](float x0, float y0, float x1, float y1, float zl, float zh, float boost) {
    roofed.push_back({round_to(x0), round_to(y0), round_to(x1), round_to(y1), round_to(zl), round_to(zh), round_to(boost)});
  };
  roof(-160.5f, 101.0f, -100.7f, 116.6f, 14.61f, 34.9f, 1.6f);
  roof(-74.7f, 27.4f, -71.4f, 87.2f, 14.61f, 34.9f, 1.6f);
  roof(-189.6f, 87.2f, -160.5f, 116.6f, 14.61f, 39.0f, 2.2f);
  roof(-100.7f, 87.2f, -71.4f, 116.6f, 14.61f, 39.0f, 2.2f);
  roof(-189.6f, -2.0f, -160.5f, 27.4f, 14.61f, 39.0f, 2.2f);
  roof(-100.7f, -2.0f, -71.4f, 27.4f, 14.61f, 39.0f, 2.2f);
  roof(-160.5f, -2.0f, -100.7f, 21.9f, 14.61f, 34.9f, 2.5f);
  roof(-164.0f, 180.25f, -160.8f, 189.25f, 11.74f, 22.2f, 1.3f);
  roof(-131.8f, 180.25f, -129.3f, 189.25f, 11.74f, 22.2f, 1.3f);
  ojson j;
  j["instances"] = inst;
  j["roofed"] = roofed;
  j["column_bodies"] = bodies;
  return j;
}

namespace {

struct Placer {
  ojson inst = ojson::object();
  void put(const char* key, float x, float y, float z, float yaw, float scale) { add(inst, key, row(x, y, z, yaw, scale)); }
  void put(const char* key, float x, float y, float z, float yaw, float scale, int colour) {
    ojson r = row(x, y, z, yaw, scale);
    r.push_back(colour);
    add(inst, key, std::move(r));
  }
};

bool in_rect(glm::vec2 p, float x0, float y0, float x1, float y1) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }

// Ground height for things on the plain, or the floor on the terrace.
float ground_at(float x, float y) {
  float f = plan::floor_height({x, y});
  return f > plan::FLOOR_NONE ? f : terrain_height(x, y);
}

void town(Placer& p, eng::Rng& rng) {
  // 40 m blocks with lanes of 4 to 6 m; houses round each block's edge,
  // facing the lanes; a few blocks left open as squares with wells.
  const char* kinds[4] = {"ov_house_a", "ov_house_b", "ov_house_c", "ov_house_d"};
  const float cum[4] = {0.35f, 0.65f, 0.85f, 1.0f};
  int count = 0;
  for (float by = -650.0f; by < 150.0f - 30.0f; by += 45.0f)
    for (float bx = -1500.0f; bx < -700.0f - 30.0f; bx += 45.0f) {
      float lane = float(rng.randf_range(4.0, 6.0));
      if (rng.randf() < 0.07) continue;  // a square
      float x0 = bx + lane * 0.5f, y0 = by + lane * 0.5f, size = 45.0f - lane;
      // A row of houses along one edge of the block, the south and the
      // north edges in turn.
      int parity = int(std::lround((bx + by) / 45.0f)) & 1;
      for (int side = parity; side == parity; ++side) {
        float x = x0 + 4.0f;
        while (x < x0 + size - 6.0f) {
          double u = rng.randf();
          int k = 0;
          while (k < 3 && u > cum[k]) ++k;
          float w = k == 0 ? 8.0f : k == 1 ? 10.0f : k == 2 ? 12.0f : 6.0f;
          float d = k == 0 ? 6.0f : k == 1 ? 10.0f : k == 2 ? 8.0f : 5.0f;
          if (x + w > x0 + size - 1.0f) break;
          float cx = x + w * 0.5f;
          float cy = side == 0 ? y0 + d * 0.5f + 0.5f : y0 + size - d * 0.5f - 0.5f;
          float yaw = side == 0 ? 0.0f : 180.0f;  // fronts on the lanes
          if (rng.randf() < 0.8) {
            p.put(kinds[k], cx, cy, terrain_height(cx, cy), yaw, 1.0f, int(rng.randi_range(0, 10)));
            ++count;
          }
          x += w + float(rng.randf_range(1.5, 4.0));
        }
      }
      // A tree or two in the yard.
      if (rng.randf() < 0.6) {
        float tx = x0 + size * float(rng.randf_range(0.3, 0.7)), ty = y0 + size * float(rng.randf_range(0.4, 0.6));
        p.put(rng.randf() < 0.7 ? "ov_tree" : "ov_pomegranate", tx, ty, terrain_height(tx, ty), float(rng.randf_range(0, 360)),
              float(rng.randf_range(0.8, 1.2)));
      }
    }
  (void)count;
}

void vegetation(Placer& p, eng::Rng& rng) {
  auto tree = [&](const char* key, float x, float y, float smin, float smax) {
    p.put(key, x, y, ground_at(x, y), float(rng.randf_range(0, 360)), float(rng.randf_range(smin, smax)));
  };
  // Plane trees along the avenue, every 12 m on both sides.
  for (float x = -895.0f; x < -240.0f; x += 12.0f)
    for (float y : {174.5f, 195.0f}) tree("ov_plane", x + float(rng.randf_range(-0.8, 0.8)), y, 0.85f, 1.15f);
  // More planes round the villas and the garden gates.
  for (int i = 0; i < 40; ++i) tree("ov_plane", float(rng.randf_range(-700, -420)), float(rng.randf_range(215, 330)), 0.8f, 1.2f);
  // The royal garden: cypress axes along the paths, orchards in the quarters.
  for (float y = -250.0f; y < 15.0f; y += 6.0f)
    if (std::abs(y + 120.0f) > 14.0f)
      for (float x : {-501.5f, -488.5f}) tree("ov_cypress", x, y, 0.9f, 1.1f);
  for (float x = -650.0f; x < -335.0f; x += 6.0f)
    if (std::abs(x + 495.0f) > 14.0f)
      for (float y : {-126.5f, -113.5f}) tree("ov_cypress", x, y, 0.9f, 1.1f);
  for (float y = -248.0f; y < 12.0f; y += 9.0f)
    for (float x = -650.0f; x < -340.0f; x += 9.0f) {
      if (std::abs(x + 495.0f) < 18.0f || std::abs(y + 120.0f) < 18.0f) continue;
      double u = rng.randf();
      const char* key = u < 0.55 ? "ov_tree" : u < 0.8 ? "ov_pomegranate" : "ov_blossom";
      if (rng.randf() < 0.48) tree(key, x + float(rng.randf_range(-1.5, 1.5)), y + float(rng.randf_range(-1.5, 1.5)), 0.8f, 1.2f);
    }
  // North gardens: almond and apricot in blossom, pomegranates; poplar rows
  // on the canal.
  for (float y = 282.0f; y < 458.0f; y += 7.0f)
    for (float x = -248.0f; x < 55.0f; x += 7.0f) {
      if (std::fmod(x + 253.0f, 75.0f) < 4.0f) continue;  // paths
      double u = rng.randf();
      if (u < 0.32) tree("ov_blossom", x + float(rng.randf_range(-1, 1)), y + float(rng.randf_range(-1, 1)), 0.8f, 1.2f);
      else if (u < 0.44) tree("ov_pomegranate", x, y + 2.0f, 0.8f, 1.2f);
    }
  for (float x = -350.0f; x < 60.0f; x += 4.0f)
    for (float y : {294.0f, 306.0f}) tree("ov_poplar", x + float(rng.randf_range(-0.5, 0.5)), y, 0.85f, 1.15f);
  // Poplars on the main canal's banks north of the avenue.
  for (float y = 210.0f; y < 940.0f; y += 9.0f)
    for (float x : {-368.0f, -352.0f}) tree("ov_poplar", x, y, 0.85f, 1.15f);
  // Cypresses along the approach north of the camp and by the villas.
  for (float x = -330.0f; x < -236.0f; x += 5.0f) tree("ov_cypress", x, 268.0f, 0.9f, 1.1f);
  for (int i = 0; i < 60; ++i) tree("ov_cypress", float(rng.randf_range(-700, -420)), float(rng.randf_range(215, 330)), 0.9f, 1.1f);
  // Walnut and fruit trees round the town and the farms of the plain.
  for (int i = 0; i < 330; ++i) {
    float x = float(rng.randf_range(-1700, -400)), y = float(rng.randf_range(-900, 600));
    if (in_rect({x, y}, -1505, -655, -695, 155) || in_rect({x, y}, -665, -265, -325, 25)) continue;
    tree("ov_tree", x, y, 0.8f, 1.25f);
  }
  // Shrubs: garden edges, the plain, the town's edge.
  for (int i = 0; i < 1500; ++i) {
    float x, y;
    double u = rng.randf();
    if (u < 0.3) x = float(rng.randf_range(-655, -335)), y = float(rng.randf_range(-255, 15));
    else if (u < 0.55) x = float(rng.randf_range(-250, 55)), y = float(rng.randf_range(275, 465));
    else x = float(rng.randf_range(-1600, -240)), y = float(rng.randf_range(-800, 700));
    if (in_rect({x, y}, -905, 168, -228, 202)) continue;  // the avenue
    if (std::abs(x + 495.0f) < 4.0f || std::abs(y + 120.0f) < 4.0f) continue;
    tree("ov_shrub", x, y, 0.7f, 1.3f);
  }
}

void villas_and_stalls(Placer& p, eng::Rng& rng) {
  // Villas among the gardens north-west of the avenue and round the
  // royal garden.
  const glm::vec2 sites[] = {{-690, 235}, {-655, 300}, {-620, 240}, {-585, 305}, {-550, 232}, {-515, 295}, {-480, 240},
                             {-445, 300}, {-690, 275}, {-600, 272}, {-510, 265}, {-430, 255}, {-700, -40}, {-690, -150},
                             {-690, -230}, {-620, 60},  {-540, 62},  {-450, 60},  {-380, 55},  {-300, -60}, {-300, -150},
                             {-300, -230}, {-620, -300}, {-500, -305}, {-390, -300}};
  for (const auto& s : sites) {
    float yaw = float(rng.randi_range(0, 3)) * 90.0f;
    p.put("ov_villa", s.x, s.y, terrain_height(s.x, s.y), yaw, 1.0f, int(rng.randi_range(0, 10)));
  }
  // Stalls of the bazaar along the avenue, x -560..-360, fronts on the road.
  for (int i = 0; i < 60; ++i) {
    bool north = i % 2 == 1;
    float x = -558.0f + float(i / 2) * 6.6f + float(rng.randf_range(-0.6, 0.6));
    if (std::abs(x + 360.0f) < 8.0f) x -= 9.0f;  // clear of the bridge
    float y = north ? 199.5f : 170.0f;
    p.put("ov_stall", x, y, terrain_height(x, y), north ? 0.0f : 180.0f, 1.0f, int(rng.randi_range(0, 5)));
  }
}

void merlons_and_windows(Placer& p) {
  auto along = [&](const std::vector<glm::vec2>& line, float spacing, float offset, float z_above, bool on_ground,
                   float fixed_z) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      glm::vec2 a = line[i], c = line[i + 1];
      glm::vec2 d = glm::normalize(c - a), n{-d.y, d.x};
      float len = glm::length(c - a);
      float yaw = glm::degrees(std::atan2(d.y, d.x));  // merlon's width along the wall
      for (float s = spacing * 0.5f; s < len; s += spacing) {
        glm::vec2 q = a + d * s + n * offset;
        float z = on_ground ? terrain_height(q.x, q.y) + z_above : fixed_z;
        if (on_ground) {
          // The rampart pieces stand on the lowest ground of their stretch.
          glm::vec2 q0 = a + d * std::max(0.0f, s - 3.0f), q1 = a + d * std::min(len, s + 3.0f);
          z = std::min({terrain_height(q.x, q.y), terrain_height(q0.x, q0.y), terrain_height(q1.x, q1.y)}) + z_above;
        }
        p.put("ov_merlon", q.x, q.y, z, yaw, 1.0f);
      }
    }
  };
  // Mountain rampart: merlons on both edges of its top.
  along(mountain_rampart(), 1.5f, 2.4f, 8.0f, true, 0.0f);
  along(mountain_rampart(), 1.5f, -2.4f, 8.0f, true, 0.0f);
  for (const auto& t : rampart_towers()) {
    float g = terrain_height(t.x, t.y) + 11.0f;
    for (int k = 0; k < 6; ++k) {
      float s = -3.75f + 1.5f * float(k);
      p.put("ov_merlon", t.x + s, t.y - 4.2f, g, 0.0f, 1.0f);
      p.put("ov_merlon", t.x + s, t.y + 4.2f, g, 0.0f, 1.0f);
      p.put("ov_merlon", t.x - 4.2f, t.y + s, g, 90.0f, 1.0f);
      p.put("ov_merlon", t.x + 4.2f, t.y + s, g, 90.0f, 1.0f);
    }
  }
  // North rampart, Treasury outer wall, Harem enclosure, Hadish balcony.
  along(north_rampart(), 1.5f, -2.0f, 0.0f, false, 20.2f);
  along(north_rampart(), 1.5f, 2.0f, 0.0f, false, 20.2f);
  along({{-2.0f, -183.5f}, {76.0f, -183.5f}, {74.5f, -185.0f}, {74.5f, -56.0f}}, 1.5f, 0.0f, 0.0f, false, 21.6f);
  along({{76.0f, -57.5f}, {-2.0f, -57.5f}}, 1.5f, 0.0f, 0.0f, false, 21.6f);
  along({{-0.5f, -56.0f}, {-0.5f, -185.0f}}, 1.5f, 0.0f, 0.0f, false, 21.6f);
  along({{-132.0f, -150.0f}, {-132.0f, -182.5f}, {-3.5f, -182.5f}, {-3.5f, -52.5f}, {-42.5f, -52.5f}, {-42.5f, -150.0f},
         {-132.0f, -150.0f}},
        1.5f, 0.0f, 0.0f, false, 13.2f + 8.5f);
  along({{-100.75f, -145.6f}, {-59.25f, -145.6f}}, 1.3f, 0.0f, 0.0f, false, 18.10f + 1.1f);
  // Outer stone ramparts.
  along({{-232.0f, 232.0f}, {-232.0f, 197.5f}}, 1.5f, 0.0f, 5.0f, true, 0.0f);
  along({{-232.0f, 172.0f}, {-232.0f, -228.0f}, {-46.0f, -228.0f}}, 1.5f, 0.0f, 5.0f, true, 0.0f);
  for (const auto& w : plan::window_frames()) p.put("ov_window", w.p.x, w.p.y, w.p.z, w.yaw, 1.0f);
}

}  // namespace

ojson make_overview_instances() {
  Placer p;
  eng::Rng rng(7301);
  town(p, rng);
  villas_and_stalls(p, rng);
  vegetation(p, rng);
  merlons_and_windows(p);
  ojson cols = ojson::array();
  for (const auto& c : plan::ov_column_rows()) {
    float z = c.z;
    if (c.x < -300.0f) z = terrain_height(-495.0f, -120.0f) + kPavilionFloor;  // the garden pavilion
    cols.push_back({round_to(c.x), round_to(c.y), round_to(z), round_to(c.h), round_to(c.d), c.type});
  }
  p.inst["ov_columns"] = cols;
  ojson j;
  j["instances"] = p.inst;
  return j;
}

void write_layouts(Output& out) {
  out.json("data/layout/slice.json", make_slice_layout(), true);
  out.json("data/overview/instances.json", make_overview_instances(), true);
}

}  // namespace content
