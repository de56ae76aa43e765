#include "tests/render/render_fixture.h"

#include <cmath>
#include <filesystem>

namespace rtest {

using namespace eng;

GlContext* RenderTest::ctx_ = nullptr;
Renderer* RenderTest::renderer_ = nullptr;
std::string RenderTest::error_;

void RenderTest::SetUpTestSuite() {
  if (ctx_) return;
  ctx_ = create_headless_context({320, 180}, false, &error_).release();
  if (ctx_) renderer_ = Renderer::create(RendererTier::Desktop, false, &error_).release();
  if (renderer_) renderer_->set_fixed_time_step(1.0 / 60.0);
}

void RenderTest::TearDownTestSuite() {}

void RenderTest::SetUp() {
  ASSERT_TRUE(ctx_ && renderer_) << error_;
  ctx_->make_current();
  renderer_->set_submission_enabled(true);
}

std::shared_ptr<Image> RenderTest::render(SceneTree& tree, glm::ivec2 size, const std::string& name, int frames,
                                          const std::vector<const CanvasDrawList*>& canvas) {
  for (int i = 0; i < frames; ++i) {
    tree.process_frame(1.0 / 60.0);
    renderer_->render_frame(tree, size, ctx_->target_framebuffer(), canvas);
  }
  auto img = renderer_->capture_frame();
  std::filesystem::create_directories("render_captures");
  img->save_png("render_captures/" + name + ".png");
  return img;
}

std::shared_ptr<StandardMaterial> standard(glm::vec3 c, float roughness) {
  auto m = std::make_shared<StandardMaterial>();
  m->albedo = glm::vec4(c, 1.0f);
  m->roughness = roughness;
  return m;
}

std::shared_ptr<Mesh> box_mesh(glm::vec3 size, std::shared_ptr<Material> m) {
  SurfaceArrays a;
  glm::vec3 h = size * 0.5f;
  const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int f = 0; f < 6; ++f) {
    glm::vec3 nn = n[f];
    glm::vec3 u = std::fabs(nn.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 v = glm::cross(nn, u);
    std::uint32_t base = std::uint32_t(a.positions.size());
    const glm::vec2 c[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (auto& k : c) {
      a.positions.push_back((nn + u * k.x + v * k.y) * h);
      a.normals.push_back(nn);
      a.uv.push_back(k * 0.5f + 0.5f);
    }
    // Counter-clockwise seen from outside.
    glm::vec3 p0 = a.positions[base], p1 = a.positions[base + 1], p2 = a.positions[base + 2];
    bool ccw = glm::dot(glm::cross(p1 - p0, p2 - p0), nn) > 0;
    if (ccw)
      a.indices.insert(a.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
      a.indices.insert(a.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->add_surface(std::move(a), std::move(m));
  return mesh;
}

std::shared_ptr<Mesh> plane_mesh(float size, std::shared_ptr<Material> m, int cells) {
  SurfaceArrays a;
  float h = size * 0.5f;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      float x = -h + size * i / cells, z = -h + size * j / cells;
      a.positions.push_back({x, 0, z});
      a.normals.push_back({0, 1, 0});
      a.uv.push_back({float(i) / cells, float(j) / cells});
    }
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      std::uint32_t k = std::uint32_t(j * (cells + 1) + i);
      std::uint32_t r = std::uint32_t(cells + 1);
      a.indices.insert(a.indices.end(), {k, k + r, k + 1, k + 1, k + r, k + r + 1});
    }
  auto mesh = std::make_shared<Mesh>();
  mesh->add_surface(std::move(a), std::move(m));
  return mesh;
}

std::shared_ptr<Mesh> sphere_mesh(float radius, int rings, int segments, std::shared_ptr<Material> m) {
  SurfaceArrays a;
  for (int r = 0; r <= rings; ++r) {
    float t = float(M_PI) * r / rings;
    for (int s = 0; s <= segments; ++s) {
      float p = 2.0f * float(M_PI) * s / segments;
      glm::vec3 n{std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)};
      a.positions.push_back(n * radius);
      a.normals.push_back(n);
      a.uv.push_back({float(s) / segments, float(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      std::uint32_t k = std::uint32_t(r * (segments + 1) + s), w = std::uint32_t(segments + 1);
      a.indices.insert(a.indices.end(), {k, k + 1, k + w, k + 1, k + w + 1, k + w});
    }
  auto mesh = std::make_shared<Mesh>();
  mesh->add_surface(std::move(a), std::move(m));
  return mesh;
}

glm::vec3 mean_rgb(const Image& img, int x0, int y0, int x1, int y1) {
  glm::dvec3 sum(0.0);
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, img.height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, img.width()); ++x) {
      sum += glm::dvec3(glm::vec3(img.get_pixel(x, y)));
      ++n;
    }
  return n ? glm::vec3(sum / double(n)) * 255.0f : glm::vec3(0.0f);
}

float luma(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace rtest
