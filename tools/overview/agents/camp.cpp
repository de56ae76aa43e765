// The festival camp and the props of the terrace: tents, carpets, hangings,
// braziers, standards, the throne, fences and gift tables, placed from the
// description (single props, scattered props with their companions, fence
// lines), and the box lists of heaped goods. Props stand on the ground and
// become obstacles that the crowds walk around.
#include <cmath>

#include "tools/overview/agents/festival.h"
#include "tools/overview/agents/route.h"

namespace crowd {
namespace {

struct Placed {
  glm::dvec2 c;
  double r;  // room it keeps clear around itself
  int group;
};

void add_prop(Festival& f, const std::string& key, glm::dvec2 at, double yaw_deg, double scale, double solid,
              const std::string& cloth = {}, const std::string& trim = {}, double lift = 0.0) {
  PropRow row;
  row.p = {at.x, at.y, f.ground().height(at.x, at.y) + lift};
  row.yaw_deg = yaw_deg;
  row.scale = scale;
  row.cloth = cloth;
  row.trim = trim;
  f.bake().add_prop(key, row);
  if (solid > 0) f.walk().add_solid({at, solid});
}

bool keep_out(const eng::Json& boxes, glm::dvec2 p, double margin) {
  for (const auto& b : boxes)
    if (p.x > eng::json_at(b, 0) - margin && p.x < eng::json_at(b, 2) + margin && p.y > eng::json_at(b, 1) - margin &&
        p.y < eng::json_at(b, 3) + margin)
      return true;
  return false;
}

glm::dvec2 rotate(glm::dvec2 v, double yaw_deg) {
  // A yaw turns grid east toward grid north.
  double a = deg(yaw_deg), c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

bool bake_camp(Festival& f, std::string* error) {
  const auto& camp = eng::json_member(f.desc(), "camp");
  for (const auto& p : eng::json_member(camp, "props")) {
    add_prop(f, eng::json_string(p, "key"), to_point(eng::json_member(p, "at")), eng::json_number(p, "yaw"),
             eng::json_number(p, "scale", 1.0), eng::json_number(p, "solid"), eng::json_string(p, "cloth"),
             eng::json_string(p, "trim"), eng::json_number(p, "lift"));
  }
  for (const auto& b : eng::json_member(camp, "solid_boxes"))
    f.walk().add_solid_box({eng::json_at(b, 0), eng::json_at(b, 1), eng::json_at(b, 2), eng::json_at(b, 3)});

  std::vector<Placed> placed;
  int group = 0;
  for (const auto& sc : eng::json_member(camp, "scatter")) {
    ++group;
    std::string key = eng::json_string(sc, "key");
    auto rng = f.rng("scatter " + key + " " + eng::json_string(sc, "name"));
    const auto& area = eng::json_member(sc, "area");
    const auto& out = eng::json_member(sc, "keep_out");
    int count = eng::json_int(sc, "count");
    double spacing = eng::json_number(sc, "spacing", 6.0), solid = eng::json_number(sc, "solid");
    const auto& yaw_spec = eng::json_member(sc, "yaw");
    int made = 0;
    for (int tries = 0; made < count && tries < count * 400; ++tries) {
      glm::dvec2 p(rng.randf_range(eng::json_at(area, 0), eng::json_at(area, 2)),
                   rng.randf_range(eng::json_at(area, 1), eng::json_at(area, 3)));
      if (keep_out(out, p, 0.0)) continue;
      // Its own kind keeps the spacing; others their room plus a walkway.
      bool near = false;
      for (const auto& q : placed)
        near = near || glm::length(q.c - p) < (q.group == group ? spacing : q.r + solid + 1.2);
      if (near || !f.walk().free_at(p, solid)) continue;
      double yaw = yaw_spec.is_number() ? yaw_spec.get<double>()
                   : yaw_spec.is_array() ? eng::json_at(yaw_spec, std::size_t(rng.randi_range(0, std::int64_t(yaw_spec.size()) - 1)))
                                         : rng.randf_range(-180.0, 180.0);
      add_prop(f, key, p, yaw, eng::json_number(sc, "scale", 1.0), solid);
      placed.push_back({p, solid, group});
      for (const auto& w : eng::json_member(sc, "with")) {
        if (rng.randf() > eng::json_number(w, "chance", 1.0)) continue;
        glm::dvec2 q = p + rotate(to_point(eng::json_member(w, "offset")), yaw);
        add_prop(f, eng::json_string(w, "key"), q, yaw + eng::json_number(w, "yaw"), eng::json_number(w, "scale", 1.0),
                 eng::json_number(w, "solid"));
      }
      for (const auto& b : eng::json_member(sc, "boxes")) {
        // [dx, dy, w, l, h, slot, chance] beside the prop, turned with it.
        if (rng.randf() > eng::json_at(b, 6, 1.0)) continue;
        glm::dvec2 q = p + rotate({eng::json_at(b, 0), eng::json_at(b, 1)}, yaw);
        double w = eng::json_at(b, 2) / 2, l = eng::json_at(b, 3) / 2, h = eng::json_at(b, 4);
        double z = f.ground().height(q.x, q.y);
        f.bake().add_box({q.x - w, q.y - l, z, q.x + w, q.y + l, z + h, eng::json_at(b, 5), yaw});
      }
      ++made;
    }
    if (made < count) f.warn("camp: only " + std::to_string(made) + " of " + std::to_string(count) + " " + key);
  }

  // Fences: sections of 6 m along each line, turned to run along it.
  for (const auto& line : eng::json_member(camp, "fences")) {
    auto pts = to_points(line);
    for (std::size_t i = 1; i < pts.size(); ++i) {
      glm::dvec2 a = pts[i - 1], b = pts[i];
      double len = glm::length(b - a);
      int n = std::max(1, int(std::round(len / 6.0)));
      double yaw = yaw_of(b - a) * 180.0 / M_PI;
      for (int k = 0; k < n; ++k) {
        glm::dvec2 c = a + (b - a) * ((k + 0.5) / n);
        add_prop(f, "fence", c, yaw, len / n / 6.0, 0.0);
      }
      f.walk().add_wall({a, b, 0.1});
    }
  }

  for (const auto& b : eng::json_member(camp, "boxes")) {
    // [x0, y0, x1, y1, height, slot, yaw?] standing on the ground.
    glm::dvec2 c((eng::json_at(b, 0) + eng::json_at(b, 2)) / 2, (eng::json_at(b, 1) + eng::json_at(b, 3)) / 2);
    double z = f.ground().height(c.x, c.y);
    std::vector<double> row{eng::json_at(b, 0), eng::json_at(b, 1), z, eng::json_at(b, 2), eng::json_at(b, 3),
                            z + eng::json_at(b, 4), eng::json_at(b, 5)};
    if (b.size() > 6) row.push_back(eng::json_at(b, 6));
    f.bake().add_box(row);
    f.walk().add_solid_box({std::min(row[0], row[3]), std::min(row[1], row[4]), std::max(row[0], row[3]),
                              std::max(row[1], row[4])});
  }
  (void)error;
  return true;
}

}  // namespace crowd
