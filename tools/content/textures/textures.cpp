#include "tools/content/textures/textures.h"

#include <cmath>
#include <map>

#include "scripts/site_facts.h"
#include "tools/content/arch/guardian.h"
#include "tools/content/geom/materials.h"
#include "tools/content/textures/canvas.h"
#include "tools/content/textures/reliefs.h"

namespace content {

namespace {

std::map<std::string, std::shared_ptr<eng::Texture>>& registry() {
  static std::map<std::string, std::shared_ptr<eng::Texture>> r;
  return r;
}

void keep(Output& out, const std::string& path, const eng::Image& img, bool srgb) {
  std::string err;
  if (path.size() > 4 && path.substr(path.size() - 4) == ".jpg") out.bytes(path, encode_jpeg(img, 88));
  else out.bytes(path, img.encode_png(&err));
  auto tex = eng::Texture::from_image(std::make_shared<eng::Image>(img));
  tex->path = path;
  tex->srgb = srgb;
  registry()[path] = tex;
}

// Limestone grain: near white with fine grain, darker speckles and faint
// veins, so that the stone colour of each material (site::LIMESTONE_SRGB)
// comes through unchanged on average; tiles.
eng::Image stone_image(int n) {
  eng::Image img(n, n, eng::Image::Format::RGB8);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float fx = float(x) / float(n), fy = float(y) / float(n);
      float g = tile_fbm(fx * 8.0f, fy * 8.0f, 8, 5, 3u);
      float speck = tile_noise(fx * 128.0f, fy * 128.0f, 128, 5u);
      float vein = std::abs(tile_fbm(fx * 3.0f, fy * 3.0f, 3, 4, 9u) - 0.5f);
      float k = 0.78f + 0.3f * g - (speck > 0.86f ? 0.16f : 0.0f) - (vein < 0.02f ? 0.08f : 0.0f);
      img.set_pixel(x, y, to_srgb(glm::vec3(k)));
    }
  return img;
}

// Plaster and court grain: near white, so that the shaders' base colours
// show through; soft mottling and fine sand.
eng::Image court_image(int n) {
  eng::Image img(n, n, eng::Image::Format::RGB8);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float fx = float(x) / float(n), fy = float(y) / float(n);
      float m = tile_fbm(fx * 4.0f, fy * 4.0f, 4, 4, 13u);
      float sand = tile_noise(fx * 256.0f, fy * 256.0f, 256, 17u);
      float k = 0.8f + 0.16f * m + 0.06f * (sand - 0.5f);
      glm::vec3 c{k, k * 0.985f, k * 0.955f};
      img.set_pixel(x, y, to_srgb(c * 0.9f));
    }
  return img;
}

// The guardians' atlas: the side elevation of a bull (left half) and of a
// lamassu (right half), as the figure's texture coordinates read them.
Canvas guardian_canvas(int w, int h) {
  Canvas c(w, h);
  const float L = GUARDIAN_LENGTH, H = GUARDIAN_HEIGHT;
  // The figure is bare stone; paint lies on its details only (hair and
  // beard, horns and crown, wings, hooves, bands).
  const glm::vec3 BODY = Canvas::BARE, BLUE{0.04f, 0.14f, 0.48f}, RED{0.5f, 0.07f, 0.05f},
      GREEN{0.07f, 0.3f, 0.12f}, GOLD{0.78f, 0.55f, 0.12f}, DARK{0.03f, 0.03f, 0.06f}, SKIN = Canvas::BARE;
  for (int half = 0; half < 2; ++half) {
    float u0 = float(half) * float(w) * 0.5f, hw = float(w) * 0.5f;
    auto P = [&](float x, float z) { return glm::vec2(u0 + (x + L + 0.1f) / (L + 0.8f) * hw, (1.0f - z / H) * float(h)); };
    auto S = [&](float sx, float sz) { return glm::vec2(sx / (L + 0.8f) * hw, sz / H * float(h)); };
    c.rect({u0, 0.0f}, {u0 + hw, float(h)}, 0.3f, BODY);
    // Curls of the coat on chest and flank, in rows.
    for (float z = 2.2f; z < 3.9f; z += 0.28f)
      for (float x = -1.7f; x < 0.2f; x += 0.26f) c.ellipse(P(x + (int(z * 4) % 2) * 0.13f, z), S(0.09f, 0.09f), 0.55f, BODY);
    // Hooves.
    for (float x : {-0.5f, -1.6f, -4.1f, -4.75f}) c.rect(P(x - 0.3f, 0.3f), P(x + 0.3f, 0.0f), 0.6f, DARK);
    if (half == 1) {
      // Wings: tiers of feathers in blue, red and green.
      std::vector<glm::vec2> wing{{-0.7f, 3.0f}, {-3.6f, 3.3f}, {-5.1f, 4.5f}, {-5.2f, 5.45f},
                                  {-2.6f, 5.25f}, {-1.3f, 4.6f}, {-0.9f, 3.9f}};
      std::vector<glm::vec2> px;
      for (auto& p : wing) px.push_back(P(p.x, p.y));
      c.polygon(px, 0.7f, BLUE);
      for (int tier = 0; tier < 5; ++tier) {
        float z0 = 3.4f + 0.42f * float(tier);
        glm::vec3 col = tier % 3 == 0 ? RED : tier % 3 == 1 ? GREEN : BLUE;
        for (float x = -1.2f - 0.3f * float(tier); x > -5.1f; x -= 0.32f) {
          c.ellipse(P(x, z0 + 0.1f), S(0.15f, 0.2f), 0.8f, col);
          c.groove(P(x, z0 + 0.3f), P(x - 0.05f, z0 - 0.05f), 2.0f, 0.2f);
        }
      }
      // Square beard of curls, face, tall crown with a band of rosettes.
      c.rect(P(-0.3f, 4.35f), P(0.32f, 3.55f), 0.85f, BLUE);
      for (float z = 3.65f; z < 4.3f; z += 0.16f)
        for (float x = -0.25f; x < 0.3f; x += 0.12f) c.ellipse(P(x, z), S(0.05f, 0.06f), 0.9f, DARK);
      c.ellipse(P(-0.15f, 4.6f), S(0.4f, 0.42f), 0.85f, SKIN);
      c.ellipse(P(0.1f, 4.7f), S(0.06f, 0.04f), 0.9f, DARK);  // eye
      c.rect(P(-0.65f, 5.5f), P(0.26f, 4.85f), 0.85f, GOLD);
      c.rect(P(-0.65f, 5.2f), P(0.26f, 5.05f), 0.9f, RED);
    } else {
      // The bull's head: horns gold, the eye and nostril, the curled
      // forelock on the brow.
      c.ellipse(P(0.35f, 4.35f), S(0.7f, 0.5f), 0.8f, BODY);
      c.rect(P(-0.2f, 5.5f), P(0.5f, 4.92f), 0.9f, GOLD);
      c.ellipse(P(0.32f, 4.52f), S(0.07f, 0.05f), 0.9f, DARK);
      c.ellipse(P(0.93f, 4.08f), S(0.04f, 0.04f), 0.9f, DARK);
      for (float x = -0.1f; x < 0.35f; x += 0.12f) c.ellipse(P(x, 4.8f), S(0.06f, 0.06f), 0.88f, BLUE);
      c.rect(P(-1.2f, 3.0f), P(0.2f, 2.85f), 0.7f, RED);  // a painted collar
    }
    // A band of paint along the belly and the line of the pedestal.
    c.rect(P(-L, 1.9f), P(0.2f, 1.75f), 0.5f, RED);
  }
  return c;
}

// Images of equal width, one below the other.
eng::Image stacked(const std::vector<eng::Image>& parts) {
  int h = 0;
  for (const auto& p : parts) h += p.height();
  eng::Image out(parts.front().width(), h, parts.front().format());
  int y0 = 0;
  for (const auto& p : parts) {
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) out.set_pixel(x, y0 + y, p.get_pixel(x, y));
    y0 += p.height();
  }
  return out;
}

Canvas relief_canvas(const std::string& name, int variant) {
  if (name == "relief_deleg_a") return relief_delegations(1024, 173, 0, variant);
  if (name == "relief_deleg_b") return relief_delegations(1024, 173, 1, variant);
  if (name == "relief_deleg_c") return relief_delegations(1024, 173, 2, variant);
  if (name == "relief_nobles") return relief_nobles(1024, 173, variant);
  if (name == "relief_guards") return relief_guards(1024, 219);
  if (name == "relief_lion_bull") return relief_lion_bull(1024, 530);
  if (name == "relief_rosettes") return relief_rosettes(1024, 38);
  return relief_farvahar(1024, 171);
}

}  // namespace

int relief_variants(const std::string& name) {
  return name.rfind("relief_deleg_", 0) == 0 || name == "relief_nobles" ? 4 : 1;
}

const std::vector<std::string>& relief_materials() {
  static const std::vector<std::string> v = {"relief_deleg_a", "relief_deleg_b", "relief_deleg_c", "relief_nobles",
                                             "relief_guards",  "relief_lion_bull", "relief_rosettes", "relief_farvahar"};
  return v;
}

std::shared_ptr<eng::Texture> generated_texture(const std::string& path) {
  auto it = registry().find(path);
  return it == registry().end() ? nullptr : it->second;
}

void generate_textures(Output& out) {
  keep(out, "assets/textures/stone_albedo.png", stone_image(512), true);
  keep(out, "assets/textures/court_albedo.png", court_image(512), true);
  const glm::vec3 stone = glm::vec3(srgb_hex(site::LIMESTONE_SRGB));
  Canvas g = guardian_canvas(1024, 512);
  keep(out, "assets/textures/guardian_lamassu.png", g.plain(stone, 7u), true);
  keep(out, "assets/textures/guardian_lamassu_painted.png", g.painted_image(stone, 7u), true);
  for (const auto& name : relief_materials()) {
    std::vector<eng::Image> plain, normal, painted;
    for (int v = 0; v < relief_variants(name); ++v) {
      Canvas c = relief_canvas(name, v);
      plain.push_back(c.plain(stone, 11u + unsigned(v)));
      normal.push_back(c.normal_map(6.0f));
      painted.push_back(c.painted_image(stone, 11u + unsigned(v)));
    }
    keep(out, "assets/textures/" + name + ".png", stacked(plain), true);
    keep(out, "assets/textures/" + name + "_normal.png", stacked(normal), false);
    keep(out, "assets/textures/" + name + "_painted.jpg", stacked(painted), true);
  }
}

}  // namespace content
