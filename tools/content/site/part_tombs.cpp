// The royal tombs cut into the Kuh-e Rahmat above the terrace: a cross-
// shaped facade recessed into the cliff, a palace front with four engaged
// columns and a doorway in its middle register, the king before a fire
// altar on a throne borne by the peoples above, a ledge and a path.
#include <cmath>

#include "tools/content/geom/shapes.h"
#include "tools/content/site/parts.h"
#include "tools/content/site/terrain.h"

namespace content {

namespace {

struct Tomb {
  float x;       // facade plane (faces grid west)
  float y0, y1;  // facade width
  float z0;      // foot of the middle register
  const char* name;
};

void tomb(Model& m, const Tomb& t) {
  MeshBuilder& b = m.node(t.name);
  const float yc = 0.5f * (t.y0 + t.y1), w = t.y1 - t.y0;
  const float zm0 = t.z0, zm1 = t.z0 + 11.0f, zu0 = zm1 + 0.5f, zu1 = t.z0 + 24.0f;
  const float cut = 4.0f;  // the facade lies 4 deep in the rock
  const float xf = t.x, xr = t.x - cut;  // xr: the cliff face in front of the facade
  b.material("rock");
  // The rock round the cut: cliff blocks around the cross, rough rock behind.
  const float ya = yc - w * 0.5f - 4.0f, yb = yc + w * 0.5f + 4.0f;
  const float zb = t.z0 - 14.0f, zt = zu1 + 5.0f;
  const float arm = w * 0.32f;  // half width of the cross's upright arm
  b.box({xr, ya, zb}, {xf + 6.0f, yc - w * 0.5f, zt}, FACES_ALL & ~unsigned(FACE_ZN));
  b.box({xr, yc + w * 0.5f, zb}, {xf + 6.0f, yb, zt}, FACES_ALL & ~unsigned(FACE_ZN));
  b.box({xr, yc - w * 0.5f, zu0}, {xf + 6.0f, yc - arm, zt}, FACES_ALL & ~unsigned(FACE_ZN));
  b.box({xr, yc + arm, zu0}, {xf + 6.0f, yc + w * 0.5f, zt}, FACES_ALL & ~unsigned(FACE_ZN));
  b.box({xr, yc - arm, zu1 + 1.5f}, {xf + 6.0f, yc + arm, zt}, FACES_ALL & ~unsigned(FACE_ZN));
  b.box({xr, yc - w * 0.5f, zb}, {xf + 6.0f, yc - arm, zm0 - 0.2f}, FACES_ALL & ~unsigned(FACE_ZN));
  b.box({xr, yc + arm, zb}, {xf + 6.0f, yc + w * 0.5f, zm0 - 0.2f}, FACES_ALL & ~unsigned(FACE_ZN));
  // The facade's back wall, the lower arm plain.
  b.material("stone");
  b.box({xf, yc - w * 0.5f, zb}, {xf + 6.0f, yc + w * 0.5f, zu1 + 1.5f}, FACE_XN);
  b.material("rock");
  for (int i = 0; i < 6; ++i) {
    float yy = ya + (yb - ya) * (float(i) + 0.5f) / 6.0f;
    build_rock(b, {xf + 8.0f, yy, zt - 2.0f}, {9.0f, 6.0f, 6.0f}, 101u + unsigned(i) + unsigned(t.x), zb, 10, 6);
    if (i == 2 || i == 3) continue;  // the ledge before the cut stays clear
    build_rock(b, {xr + 1.0f, yy, zb + 4.0f}, {5.0f, 4.0f, 6.0f}, 201u + unsigned(i) + unsigned(t.x),
               terrain_height(xr, yy) - 3.0f, 10, 6);
  }
  // The cliff face to both sides of the cut: a rough vertical wall of rock
  // from the slope at its foot to the mountain above, so the facade reads as
  // cut into the cliff. Its height follows the land and dies away where the
  // scarp meets the slope.
  auto face_x = [&](float y, float z) { return xr - 0.6f - 1.4f * fbm(y / 9.0f, z / 7.0f, 3, 61u + unsigned(t.x)); };
  auto cliff = [&](float y_from, float y_to) {
    const int n = int(std::ceil((y_to - y_from) / 3.0f));
    const int rows = 6;
    for (int i = 0; i < n; ++i) {
      float ya0 = y_from + (y_to - y_from) * float(i) / float(n), ya1 = y_from + (y_to - y_from) * float(i + 1) / float(n);
      float f0 = terrain_height(xr - 3.0f, ya0) - 1.0f, f1 = terrain_height(xr - 3.0f, ya1) - 1.0f;
      float t0 = terrain_height(xf + 10.0f, ya0), t1 = terrain_height(xf + 10.0f, ya1);
      if (t0 - f0 < 6.0f || t1 - f1 < 6.0f) continue;
      for (int r = 0; r < rows; ++r) {
        float s0 = float(r) / float(rows), s1 = float(r + 1) / float(rows);
        float za0 = f0 + (t0 - f0) * s0, za1 = f0 + (t0 - f0) * s1;
        float zb0 = f1 + (t1 - f1) * s0, zb1 = f1 + (t1 - f1) * s1;
        b.quad({face_x(ya1, zb0), ya1, zb0}, {face_x(ya0, za0), ya0, za0}, {face_x(ya0, za1), ya0, za1},
               {face_x(ya1, zb1), ya1, zb1});
      }
    }
  };
  cliff(ya - 80.0f, ya);
  cliff(yb, yb + 80.0f);
  b.material("stone");
  // Middle register: the palace front, four engaged columns with bull
  // capitals carrying an architrave, dentils and the cornice.
  for (int i = 0; i < 4; ++i) {
    float y = yc - w * 0.5f + w * (float(i) + 0.5f) / 4.0f;
    b.cylinder({xf - 0.35f, y}, 0.45f, 0.40f, zm0 + 0.6f, zm1 - 2.4f, 12);
    b.box({xf - 1.0f, y - 0.8f, zm0}, {xf, y + 0.8f, zm0 + 0.6f}, FACES_NO_BOTTOM);
    b.box({xf - 0.9f, y - 1.1f, zm1 - 2.4f}, {xf, y + 1.1f, zm1 - 1.5f});
  }
  b.box({xf - 0.9f, yc - w * 0.5f, zm1 - 1.5f}, {xf, yc + w * 0.5f, zm1 - 0.8f});
  for (float y = yc - w * 0.5f + 0.3f; y < yc + w * 0.5f - 0.3f; y += 0.7f)
    b.box({xf - 1.2f, y, zm1 - 0.8f}, {xf - 0.9f, y + 0.35f, zm1 - 0.5f});
  b.box({xf - 1.4f, yc - w * 0.5f, zm1 - 0.5f}, {xf, yc + w * 0.5f, zm1});
  // Doorway 1.4 x 2.6 in a stepped frame; its lost stone door dark.
  b.box({xf - 0.3f, yc - 1.5f, zm0}, {xf, yc - 0.7f, zm0 + 3.6f});
  b.box({xf - 0.3f, yc + 0.7f, zm0}, {xf, yc + 1.5f, zm0 + 3.6f});
  b.box({xf - 0.3f, yc - 1.5f, zm0 + 2.6f}, {xf, yc + 1.5f, zm0 + 3.6f});
  b.box({xf - 0.6f, yc - 1.9f, zm0 + 3.6f}, {xf, yc + 1.9f, zm0 + 4.1f});
  b.material("stone_dark");
  b.box({xf - 0.05f, yc - 0.7f, zm0}, {xf + 0.05f, yc + 0.7f, zm0 + 2.6f}, FACE_XN);
  b.material("stone");
  // Upper register: the throne dais borne by two rows of the peoples, the
  // king on a stepped plinth before the fire altar, the winged disc above.
  float yd0 = yc - arm + 0.6f, yd1 = yc + arm - 0.6f;
  b.box({xf - 0.5f, yd0, zu0}, {xf, yd1, zu0 + 0.5f});
  for (int row = 0; row < 2; ++row)
    for (float y = yd0 + 0.5f; y < yd1 - 0.3f; y += 0.9f) {
      float zz = zu0 + 0.5f + float(row) * 1.9f;
      b.box({xf - 0.35f, y - 0.18f, zz}, {xf, y + 0.18f, zz + 1.4f});
      b.box({xf - 0.35f, y - 0.12f, zz + 1.4f}, {xf, y + 0.12f, zz + 1.7f});
    }
  float zk = zu0 + 4.4f;
  b.box({xf - 0.5f, yd0, zk - 0.5f}, {xf, yd1, zk});
  b.box({xf - 0.4f, yc - 2.4f, zk}, {xf, yc - 1.6f, zk + 0.9f});  // plinth
  b.box({xf - 0.4f, yc - 2.3f, zk + 0.9f}, {xf, yc - 1.7f, zk + 2.9f});  // the king
  b.box({xf - 0.4f, yc - 2.2f, zk + 2.9f}, {xf, yc - 1.8f, zk + 3.3f});
  b.box({xf - 0.4f, yc + 1.2f, zk}, {xf, yc + 2.2f, zk + 0.4f});  // fire altar
  b.box({xf - 0.4f, yc + 1.45f, zk + 0.4f}, {xf, yc + 1.95f, zk + 1.5f});
  b.box({xf - 0.4f, yc + 1.2f, zk + 1.5f}, {xf, yc + 2.2f, zk + 1.9f});
  b.box({xf - 0.3f, yc - 2.6f, zk + 4.2f}, {xf, yc + 2.6f, zk + 4.6f});  // winged disc
  b.cylinder({xf - 0.35f, yc}, 0.5f, 0.5f, zk + 3.9f, zk + 4.9f, 10);
  // The ledge before the facade and a path down to the terrace's east edge.
  float zl = t.z0 - 0.2f;
  b.box({t.x - 14.0f, yc - w * 0.5f - 2.0f, terrain_height(t.x - 14.0f, yc) - 4.0f},
        {xr, yc + w * 0.5f + 2.0f, zl}, FACES_NO_BOTTOM);
  MeshBuilder& p = m.node(std::string(t.name) + "_path");
  p.material("gravel");
  std::vector<glm::vec2> line{{t.x - 14.0f, yc}, {t.x - 30.0f, yc + 8.0f}, {t.x - 48.0f, yc + 2.0f}, {90.0f, yc - 6.0f}};
  build_ground_strip(p, line, 2.5f, 0.25f, terrain_height, 6.0f);
}

}  // namespace

void build_part_tombs(Model& m) {
  tomb(m, {150.0f, 86.0f, 104.0f, 52.0f, "tomb_artaxerxes_ii"});
  tomb(m, {142.0f, -119.0f, -101.0f, 50.0f, "tomb_artaxerxes_iii"});
  // The unfinished tomb, about 450 m south: a rough cut facade.
  MeshBuilder& u = m.node("tomb_unfinished");
  u.material("rock");
  float zt = terrain_height(60.0f, -620.0f);
  build_rock(u, {72.0f, -620.0f, zt + 6.0f}, {14.0f, 20.0f, 16.0f}, 77u, zt - 6.0f, 12, 7);
  u.material("stone");
  u.box({56.0f, -630.0f, zt - 4.0f}, {62.0f, -610.0f, zt + 16.0f}, FACES_NO_BOTTOM);
  u.box({55.0f, -624.0f, zt + 4.0f}, {56.0f, -616.0f, zt + 12.0f}, FACES_NO_BOTTOM);
}

}  // namespace content
