// Headless captures of every figure kind and prop standing in rows, drawn
// with a plain unshaded material that colours each vertex by its slot (and
// a fixed tint by the face's tilt, so that shapes read). Probes check that
// each figure shows its parts where the geometry puts them: people with
// heads, hats and spears, animals on four legs, vehicles with wheels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/platform/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/world_environment.h"
#include "scripts/overview/agent_meshes.h"

namespace {

using A = AgentMeshes;
using glm::vec3;

constexpr glm::ivec2 SIZE{320, 180};
const glm::vec3 BACKGROUND{0.0f, 0.0f, 0.0f};

// One sRGB colour per slot, far enough apart to tell them by the pixel.
const vec3 SLOT_COLOURS[A::SLOT_COUNT] = {
    {0.80f, 0.10f, 0.10f},  // ROBE
    {0.10f, 0.25f, 0.90f},  // TRIM
    {0.95f, 0.85f, 0.10f},  // HAT
    {1.00f, 0.72f, 0.55f},  // SKIN
    {1.00f, 0.55f, 0.00f},  // GOLD
    {0.45f, 0.25f, 0.05f},  // WOOD
    {0.30f, 0.30f, 0.30f},  // DARK
    {0.85f, 0.95f, 0.70f},  // LINEN
    {0.60f, 0.40f, 0.60f},  // BRONZE
    {0.70f, 0.90f, 0.30f},  // STRAW
    {0.90f, 0.40f, 0.60f},  // TERRA
    {1.00f, 1.00f, 1.00f},  // WHITE
    {0.35f, 0.10f, 0.35f},  // LEATHER
    {0.30f, 0.90f, 0.90f},  // WOOL
    {0.55f, 0.55f, 0.10f},  // FELT
    {1.00f, 0.00f, 0.45f},  // RED
    {0.50f, 0.35f, 0.25f},  // MUD
    {0.20f, 0.50f, 0.20f},  // ROOF
    {0.65f, 0.70f, 0.80f},  // STONE
    {0.00f, 0.60f, 0.25f},  // GREEN
};
// The tint: faces toward the light keep their colour, others darken to this.
constexpr float SHADE_MIN = 0.7f;
const vec3 LIGHT = glm::normalize(vec3(0.3f, 0.8f, 0.5f));

float to_linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// The figure mesh with vertex colours by slot; the normal's sign does not
// matter to the tint, so inward lathes and outward boxes look alike.
std::shared_ptr<eng::Mesh> coloured(const std::shared_ptr<eng::Mesh>& figure,
                                    const std::shared_ptr<eng::Material>& material) {
  auto out = std::make_shared<eng::Mesh>();
  for (const auto& s : figure->surfaces) {
    eng::SurfaceArrays a = s.arrays;
    a.colors.resize(a.positions.size());
    for (std::size_t i = 0; i < a.positions.size(); ++i) {
      int slot = int(a.uv[i].y);
      vec3 c = slot >= 0 && slot < A::SLOT_COUNT ? SLOT_COLOURS[slot] : vec3(0.5f);
      float shade = SHADE_MIN + (1.0f - SHADE_MIN) * std::fabs(glm::dot(a.normals[i], LIGHT));
      c *= shade;
      a.colors[i] = glm::vec4(to_linear(c.r), to_linear(c.g), to_linear(c.b), 1.0f);
    }
    out->add_surface(std::move(a), material);
  }
  return out;
}

// The slot whose colour (at some shade) is nearest to the pixel, or -1 for
// the background.
int classify(glm::vec4 px) {
  vec3 p(px);
  float best = glm::length(p - BACKGROUND);
  int slot = -1;
  for (int s = 0; s < A::SLOT_COUNT; ++s) {
    for (float k = SHADE_MIN; k <= 1.001f; k += 0.05f) {
      float d = glm::length(p - SLOT_COLOURS[s] * k);
      if (d < best) best = d, slot = s;
    }
  }
  return best < 0.08f ? slot : -2;  // -2: no palette colour (an edge blend)
}

struct Figure {
  std::string name;
  std::shared_ptr<eng::Mesh> mesh;  // the figure mesh itself
  eng::Transform3D xform;
};

// A point of a figure (figure frame) that must show a slot, with a pixel
// radius to search around its projection.
constexpr int ANY_SLOT = -3;
struct Probe {
  std::size_t figure;
  vec3 local;
  int slot;  // -1: must be background; ANY_SLOT: any figure colour
  int radius = 1;
};

class FigureRow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ctx_ = eng::create_headless_context(SIZE, false, &error_);
    if (ctx_) renderer_ = eng::Renderer::create(eng::RendererTier::Desktop, false, &error_);
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    ctx_.reset();
  }
  void SetUp() override {
    ASSERT_TRUE(ctx_ && renderer_) << error_;
    ctx_->make_current();
    material_ = std::make_shared<eng::StandardMaterial>();
    material_->unshaded = true;
    material_->vertex_color_as_albedo = true;
    material_->double_sided = true;
  }

  // Lays the figures out left to right along x, `gap` metres apart by
  // their extents, turned by `yaw` degrees; returns the row's width.
  float lay_out(std::vector<Figure>& figs, float yaw, float gap) {
    float x = 0.0f;
    for (auto& f : figs) {
      eng::Transform3D t = eng::Transform3D::rotated({0, 1, 0}, glm::radians(yaw));
      eng::Aabb b = f.mesh->aabb().transformed(t);
      t.origin = {x - b.position.x, 0.0f, 0.0f};
      x += b.size.x + gap;
      f.xform = t;
    }
    return x - gap;
  }

  // Renders the figures with the camera looking at the row's middle from
  // the front and above, framing `width` metres; saves the capture.
  std::shared_ptr<eng::Image> capture(const std::vector<Figure>& figs, float width, float height,
                                      float elevation, const std::string& name) {
    tree_ = std::make_unique<eng::SceneTree>();
    auto root = std::make_unique<eng::Node3D>("World");
    auto* world = root.get();
    tree_->set_root(std::move(root));
    auto* env = world->add_new<eng::WorldEnvironment>("Env");
    env->environment = std::make_shared<eng::Environment>();
    env->environment->background = eng::Environment::Background::Color;
    env->environment->background_color = BACKGROUND;
    // The probes read flat slot colours pixel by pixel; the edge filter
    // would blend the few-pixel features they look for.
    env->environment->fxaa_enabled = false;
    for (const auto& f : figs) {
      auto* mi = world->add_new<eng::MeshInstance3D>(f.name);
      mi->set_mesh(coloured(f.mesh, material_));
      mi->set_transform(f.xform);
      mi->cast_shadow = eng::ShadowCasting::Off;
    }
    camera_ = world->add_new<eng::Camera3D>("Camera");
    camera_->fov = 30.0f;
    float aspect = float(SIZE.x) / float(SIZE.y);
    float half_h = std::tan(glm::radians(camera_->fov / 2.0f));
    float dist = std::max(width / 2.0f / (half_h * aspect), height / 2.0f / half_h) * 1.15f;
    float el = glm::radians(elevation);
    vec3 target(width / 2.0f, height / 2.0f, 0.0f);
    vec3 eye = target + dist * vec3(0.0f, std::sin(el), std::cos(el));
    camera_->set_transform(eng::Transform3D::looking_at(eye, target));
    camera_->make_current();
    for (int i = 0; i < 2; ++i) {
      tree_->process_frame(1.0 / 60.0);
      renderer_->render_frame(*tree_, SIZE, ctx_->target_framebuffer(), {});
    }
    auto img = renderer_->capture_frame();
    std::filesystem::create_directories("figure_captures");
    img->save_png("figure_captures/" + name + ".png");
    return img;
  }

  // Checks every probe: some pixel within its radius shows its slot.
  void check(const eng::Image& img, const std::vector<Figure>& figs, const std::vector<Probe>& probes) {
    for (const auto& p : probes) {
      vec3 world = figs[p.figure].xform.xform(p.local);
      glm::vec2 s = camera_->unproject_position(world, glm::vec2(SIZE));
      int cx = int(std::floor(s.x)), cy = int(std::floor(s.y));
      bool found = false;
      std::vector<int> seen;
      for (int dy = -p.radius; dy <= p.radius && !found; ++dy)
        for (int dx = -p.radius; dx <= p.radius && !found; ++dx) {
          int c = classify(img.get_pixel(cx + dx, cy + dy));
          seen.push_back(c);
          found = c == p.slot || (p.slot == ANY_SLOT && c >= 0);
        }
      std::string got;
      for (int c : seen) got += std::to_string(c) + " ";
      EXPECT_TRUE(found) << figs[p.figure].name << " at (" << p.local.x << ", " << p.local.y << ", " << p.local.z
                         << ") -> pixel (" << cx << ", " << cy << ") wants slot " << p.slot << ", saw " << got;
    }
  }

  // Every figure covers some pixels of its own screen box, and nothing is
  // drawn outside all the boxes.
  void check_coverage(const eng::Image& img, const std::vector<Figure>& figs, int min_pixels) {
    std::vector<glm::ivec4> rects;
    for (const auto& f : figs) {
      eng::Aabb b = f.mesh->aabb();
      glm::vec2 lo(1e9f), hi(-1e9f);
      for (int k = 0; k < 8; ++k) {
        vec3 c = b.position + b.size * vec3(k & 1, (k >> 1) & 1, (k >> 2) & 1);
        glm::vec2 s = camera_->unproject_position(f.xform.xform(c), glm::vec2(SIZE));
        lo = glm::min(lo, s), hi = glm::max(hi, s);
      }
      rects.push_back({int(lo.x) - 1, int(lo.y) - 1, int(hi.x) + 2, int(hi.y) + 2});
    }
    std::vector<int> covered(figs.size(), 0);
    int stray = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        if (classify(img.get_pixel(x, y)) == -1) continue;
        bool inside = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
          if (x >= rects[i].x && x < rects[i].z && y >= rects[i].y && y < rects[i].w) ++covered[i], inside = true;
        if (!inside) ++stray;
      }
    for (std::size_t i = 0; i < figs.size(); ++i)
      EXPECT_GE(covered[i], min_pixels) << figs[i].name;
    EXPECT_EQ(stray, 0);
  }

  static std::unique_ptr<eng::GlContext> ctx_;
  static std::unique_ptr<eng::Renderer> renderer_;
  static std::string error_;
  std::shared_ptr<eng::StandardMaterial> material_;
  std::unique_ptr<eng::SceneTree> tree_;
  eng::Camera3D* camera_ = nullptr;
};
std::unique_ptr<eng::GlContext> FigureRow::ctx_;
std::unique_ptr<eng::Renderer> FigureRow::renderer_;
std::string FigureRow::error_;

std::vector<Figure> people(std::size_t from, std::size_t to, bool near) {
  std::vector<Figure> out;
  for (std::size_t i = from; i < to; ++i) {
    auto k = A::PERSON_KINDS[i];
    out.push_back({std::string(k), near ? A::person(k) : A::far(k), {}});
  }
  return out;
}

// The index of a named figure (the row's size when absent).
std::size_t index_of(const std::vector<Figure>& figs, const std::string& name) {
  for (std::size_t i = 0; i < figs.size(); ++i)
    if (figs[i].name == name) return i;
  return figs.size();
}

TEST_F(FigureRow, PeopleHaveHeadsHatsAndSpears) {
  // Seen from the front: the figure's left (+x) is on the picture's right.
  for (int half = 0; half < 2; ++half) {
    auto figs = people(6 * half, 6 * half + 6, true);
    float w = lay_out(figs, 0.0f, 0.35f);
    auto img = capture(figs, w, 2.6f, 8.0f, half == 0 ? "people_a" : "people_b");
    check_coverage(*img, figs, 300);
    std::vector<Probe> probes;
    for (std::size_t i = 0; i < figs.size(); ++i) {
      bool bare = figs[i].name == "bare";
      // The head at brow height, beside the beard: skin, or the hat where a
      // cap, pointed hat or veil comes down that far.
      const std::string& k = figs[i].name;
      bool low_hat = k == "mede" || k == "mede_guard" || k == "shepherd" || k == "saka" || k == "woman";
      probes.push_back({i, {0.1f, 1.6f, 0.06f}, low_hat ? A::HAT : A::SKIN, 1});
      probes.push_back({i, {0.095f, 0.03f, 0.17f}, bare ? A::LEATHER : A::DARK, 1});  // left foot
      probes.push_back({i, {0.16f, 1.25f, 0.1f}, bare ? A::SKIN : A::ROBE, 1});     // chest
      probes.push_back({i, {0.0f, 2.7f, 0.0f}, -1, 1});                             // nothing above
    }
    auto add = [&](const char* name, vec3 p, int slot, int r = 1) {
      std::size_t i = index_of(figs, name);
      if (i < figs.size()) probes.push_back({i, p, slot, r});
    };
    add("persian", {0.0f, 1.82f, 0.13f}, A::HAT);       // fluted hat
    add("persian", {0.0f, 0.97f, 0.15f}, A::GOLD);      // gold belt
    add("persian", {0.0f, 0.5f, 0.27f}, A::TRIM);       // front stripe of the robe
    add("immortal", {-0.36f, 2.0f, 0.14f}, A::WOOD);    // spear shaft on its right
    add("immortal", {-0.36f, 2.4f, 0.12f}, A::BRONZE);  // spear point
    add("immortal", {0.0f, 1.65f, 0.123f}, A::HAT);     // head band
    add("mede", {0.0f, 1.72f, 0.13f}, A::HAT);          // cap
    add("mede", {0.095f, 0.3f, 0.07f}, A::TRIM);        // trousers
    add("mede_guard", {-0.36f, 2.0f, 0.14f}, A::WOOD);
    add("tunic", {0.095f, 0.3f, 0.07f}, A::SKIN);       // bare legs under the tunic
    add("worker", {-0.27f, 0.5f, 0.86f}, A::BRONZE);    // tool blade in front
    add("porter", {0.0f, 1.86f, 0.2f}, A::STRAW);       // basket on the head
    add("shepherd", {-0.27f, 0.5f, 0.86f}, A::BRONZE);
    add("woman", {0.0f, 1.7f, 0.12f}, A::HAT);          // veil
    add("saka", {0.0f, 1.9f, 0.06f}, A::HAT);           // pointed hat
    add("gift", {0.0f, 1.1f, 0.55f}, A::GOLD, 2);       // the vessel held in front
    add("bare", {0.0f, 1.1f, 0.55f}, A::GOLD, 2);
    add("bare", {0.0f, 1.65f, 0.123f}, A::HAT);
    check(*img, figs, probes);
  }
}

TEST_F(FigureRow, FarPeopleAreBoxFigures) {
  auto figs = people(0, 12, false);
  float w = lay_out(figs, 0.0f, 0.3f);
  auto img = capture(figs, w, 2.4f, 8.0f, "people_far");
  check_coverage(*img, figs, 60);
  std::vector<Probe> probes;
  for (std::size_t i = 0; i < figs.size(); ++i) {
    probes.push_back({i, {0.0f, 1.56f, 0.11f}, A::SKIN, 1});
    probes.push_back({i, {0.0f, 1.2f, 0.15f}, figs[i].name == "bare" ? A::SKIN : A::ROBE, 1});
  }
  probes.push_back({0, {0.0f, 1.85f, 0.11f}, A::HAT, 1});   // persian's tall hat
  probes.push_back({6, {0.0f, 1.85f, 0.15f}, A::STRAW, 1});  // porter's basket
  check(*img, figs, probes);
}

std::vector<Figure> animals(bool near) {
  std::vector<Figure> out;
  for (auto k : A::ANIMAL_KINDS) out.push_back({std::string(k), near ? A::animal(k) : A::far(k), {}});
  return out;
}

TEST_F(FigureRow, AnimalsStandOnFourLegs) {
  // Turned so that they face the picture's right: the camera sees their right side.
  auto all = animals(true);
  for (int part = 0; part < 2; ++part) {
    std::vector<Figure> figs(all.begin() + (part == 0 ? 0 : 5), all.begin() + (part == 0 ? 5 : 9));
    float w = lay_out(figs, 90.0f, 0.5f);
    if (part == 1) figs.back().xform.origin.y = 1.0f;  // lift the bird, centred on its origin
    auto img = capture(figs, w, 2.4f, 6.0f, part == 0 ? "animals_a" : "animals_b");
    check_coverage(*img, figs, part == 0 ? 200 : 60);  // the bird is small
    std::vector<Probe> probes;
    struct Dims {
      float l, h, w;
      int coat;
    };
    const Dims dims[] = {{2.2f, 1.55f, 0.36f, A::HAT}, {2.2f, 1.55f, 0.36f, A::HAT}, {1.5f, 1.15f, 0.22f, A::HAT},
                         {2.6f, 2.0f, 0.36f, A::ROBE}, {2.6f, 2.0f, 0.34f, A::ROBE}, {2.0f, 1.45f, 0.34f, A::ROBE},
                         {1.7f, 0.95f, 0.24f, A::ROBE}, {1.0f, 0.85f, 0.27f, A::ROBE}};
    std::size_t quads = part == 0 ? 5 : 3;
    for (std::size_t i = 0; i < quads; ++i) {
      const Dims& d = dims[i + (part == 0 ? 0 : 5)];
      float t = 0.62f * d.h, x = -0.55f * d.w;
      for (float z : {0.36f * d.l, -0.36f * d.l}) probes.push_back({i, {x, 0.45f * t, z}, d.coat, 1});  // legs
      probes.push_back({i, {x, 0.05f, 0.36f * d.l}, A::DARK, 1});                                     // hoof
      probes.push_back({i, {0.0f, 0.45f * t, 0.0f}, -1, 1});  // daylight between front and back legs
      probes.push_back({i, {-0.8f * d.w, 0.78f * d.h, -0.25f * d.l}, d.coat, 2});  // body, behind any load
    }
    if (part == 0) {
      probes.push_back({1, {-0.19f, 1.65f, -0.05f}, A::ROBE, 2});  // the rider's torso
      probes.push_back({1, {-0.05f, 2.25f, 0.0f}, A::FELT, 2});    // and hat
      probes.push_back({3, {-0.59f, 1.5f, 0.0f}, A::TRIM, 2});     // camel's bags
    } else {
      probes.push_back({3, {-0.09f, 0.0f, 0.05f}, A::ROBE, 2});    // the bird's body
    }
    check(*img, figs, probes);
  }
}

TEST_F(FigureRow, FarAnimalsAreBoxAnimals) {
  // The far bird is the near one (animals_b).
  auto figs = animals(false);
  figs.pop_back();
  float w = lay_out(figs, 90.0f, 0.4f);
  auto img = capture(figs, w, 2.4f, 6.0f, "animals_far");
  check_coverage(*img, figs, 40);
  std::vector<Probe> probes;
  const float lengths[] = {2.2f, 2.2f, 1.5f, 2.6f, 2.6f, 2.0f, 1.7f, 1.0f};
  const float heights[] = {1.55f, 1.55f, 1.15f, 2.0f, 2.0f, 1.45f, 0.95f, 0.85f};
  const float widths[] = {0.36f, 0.36f, 0.22f, 0.36f, 0.34f, 0.34f, 0.24f, 0.27f};
  for (std::size_t i = 0; i < figs.size(); ++i) {
    float side = -0.65f * widths[i];
    probes.push_back({i, {side, 0.2f * heights[i], 0.36f * lengths[i]}, ANY_SLOT, 1});  // front legs
    probes.push_back({i, {side, 0.2f * heights[i], -0.36f * lengths[i]}, ANY_SLOT, 1});  // back legs
    probes.push_back({i, {side, 0.2f * heights[i], 0.0f}, -1, 1});                 // daylight between
  }
  check(*img, figs, probes);
}

TEST_F(FigureRow, VehiclesHaveWheelsAndCrews) {
  std::vector<Figure> figs = {{"chariot", A::vehicle("chariot"), {}}, {"cart", A::vehicle("cart"), {}}};
  float w = lay_out(figs, 90.0f, 0.6f);
  auto img = capture(figs, w, 3.3f, 6.0f, "vehicles");
  check_coverage(*img, figs, 300);
  const float c45 = 0.7071f;
  std::vector<Probe> probes = {
      {0, {-0.72f, 0.6f + 0.42f * c45, -0.1f + 0.42f * c45}, A::WOOD, 1},  // wheel between spokes
      {0, {-0.73f, 0.9f, -0.1f}, A::GOLD, 1},                              // a spoke
      {0, {-0.75f, 3.0f, -0.3f}, A::RED, 2},                               // parasol
      {0, {-0.654f, 0.43f, 2.3f + 0.792f}, A::HAT, 1},                     // a horse's front leg
      {0, {-0.654f, 0.43f, 2.3f}, -1, 1},                                  // between its legs
      {1, {-0.89f, 0.68f + 0.45f * c45, -0.2f + 0.45f * c45}, A::WOOD, 1},  // cart wheel
      {1, {-0.9f, 0.68f, -0.2f}, A::DARK, 1},                              // hub bar
      {1, {-0.11f, 1.77f, 0.65f}, A::SKIN, 2},                             // driver's head
  };
  check(*img, figs, probes);
}

TEST_F(FigureRow, FarVehiclesAreBoxes) {
  std::vector<Figure> figs = {{"chariot far", A::far("chariot"), {}}, {"cart far", A::far("cart"), {}}};
  float w = lay_out(figs, 90.0f, 0.6f);
  auto img = capture(figs, w, 3.3f, 6.0f, "vehicles_far");
  check_coverage(*img, figs, 300);
  std::vector<Probe> probes = {
      {0, {-0.45f, 2.95f, -0.3f}, A::RED, 1},    // the parasol box
      {0, {-0.725f, 0.6f, -0.1f}, A::WOOD, 1},   // the wheels box
      {0, {-0.5f, 1.2f, 2.3f}, A::HAT, 1},       // a box horse
      {1, {-0.9f, 0.68f, -0.2f}, A::WOOD, 1},    // the cart's wheels box
      {1, {-0.6f, 1.35f, -0.7f}, A::STRAW, 1},   // its load, behind the wheels box
  };
  check(*img, figs, probes);
}

TEST_F(FigureRow, PropsStandInARow) {
  const char* small[] = {"carpet_2x3", "hanging", "gift_table", "brazier", "flame", "standard", "fence", "tent_small"};
  const char* large[] = {"carpet_4x6", "hanging_royal", "tent_noble", "throne", "tent_royal"};
  for (int part = 0; part < 2; ++part) {
    std::vector<Figure> figs;
    if (part == 0)
      for (const char* k : small) figs.push_back({k, A::prop(k), {}});
    else
      for (const char* k : large) figs.push_back({k, A::prop(k), {}});
    float w = lay_out(figs, 0.0f, 0.6f);
    float h = part == 0 ? 7.0f : 9.5f;
    auto img = capture(figs, w, h, 20.0f, part == 0 ? "props_a" : "props_b");
    check_coverage(*img, figs, 20);
    std::vector<Probe> probes;
    if (part == 0) {
      probes = {
          {1, {-1.25f, 3.5f, 0.075f}, A::WHITE, 1},  // the first stripe of the hanging
          {1, {-0.75f, 3.5f, 0.075f}, A::GREEN, 1},
          {3, {0.0f, 1.1f, 0.39f}, A::BRONZE, 1},    // brazier bowl
          {5, {0.3f, 5.2f, 0.0f}, A::RED, 1},        // flag
          {5, {-0.6f, 4.55f, 0.0f}, A::GOLD, 1},     // its gold lower corner
          {5, {0.0f, 2.0f, 0.045f}, A::WOOD, 1},     // pole
          {7, {0.0f, 0.8f, 1.6f}, A::ROBE, 2},       // small tent's end
      };
    } else {
      probes = {
          {1, {0.0f, 4.5f, 0.08f}, A::ROBE, 1},       // royal hanging's cloth
          {1, {-2.35f, 1.2f, 0.08f}, A::GOLD, 1},     // a motif's gold ring
          {2, {0.0f, 3.0f, 1.33f}, A::WHITE, 2},      // noble tent's roof
          {2, {0.0f, 1.0f, 2.8f}, A::ROBE, 2},        // and wall
          {3, {0.0f, 4.67f, -1.0f}, A::RED, 2},       // throne canopy
          {4, {-7.0f, 5.3f, 2.75f}, A::RED, 2},       // royal tent, first bay's front slope
          {4, {-5.0f, 5.3f, 2.75f}, A::WHITE, 2},     // second bay
          {4, {-1.0f, 3.75f, 5.5f}, A::GOLD, 1},      // valance
      };
    }
    check(*img, figs, probes);
  }
}

}  // namespace
