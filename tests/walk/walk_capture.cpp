/*
 * Steps scenes and renders them without a window for the tests, and measures colours in the
 * pictures. One GL context and one renderer are created on first use and shared by everything here
 * through gl(). A WalkScene loads the walk scene into its own tree, and its frames go through
 * step_and_render(), which moves the tree on before drawing it.
 */
#include "tests/walk/walk_capture.h"

#include <filesystem>

#include "engine/platform/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_file.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/ui/ui_system.h"
#include "scripts/main.h"
#include "scripts/player.h"

namespace walktest {
namespace {

struct Gl {
  eng::GlContext* ctx = nullptr;
  eng::Renderer* renderer = nullptr;
  std::string error;
};

// Kept until the process ends: tearing the context down unloads the
// driver, which leaves allocations the leak checker cannot name.
Gl& gl() {
  // Runs once, and a failure is kept too: later calls get the same null pointer and error text
  // instead of a new attempt.
  static Gl g = [] {
    Gl out;
    out.ctx = eng::create_headless_context({64, 64}, false, &out.error).release();
    if (out.ctx) out.renderer = eng::Renderer::create(eng::RendererTier::Desktop, false, &out.error).release();
    if (out.renderer) out.renderer->set_fixed_time_step(1.0 / 60.0);
    return out;
  }();
  if (g.ctx) g.ctx->make_current();
  return g;
}

}  // namespace

eng::Renderer* renderer(std::string* error) {
  Gl& g = gl();
  if (error) *error = g.error;
  return g.renderer;
}

// Without a renderer this returns before stepping, so the tree doesn't advance either.
void step_and_render(eng::SceneTree& tree, eng::UiSystem& ui, glm::ivec2 size) {
  Gl& g = gl();
  if (!g.renderer) return;
  tree.process_frame(1.0 / 60.0);
  std::vector<const eng::CanvasDrawList*> lists;
  ui.collect_canvas(lists);
  g.ctx->make_current();
  g.renderer->render_frame(tree, size, g.ctx->target_framebuffer(), lists);
  tree.notify_frame_rendered();
}

WalkScene::WalkScene(std::vector<std::string> args, glm::ivec2 sz) : size(sz) {
  Gl& g = gl();
  if (!g.renderer) {
    error = g.error;
    return;
  }
  tree.args = std::move(args);
  // Registered before the scene is loaded and entered, so its nodes can find the renderer from the
  // start.
  tree.set_service<eng::Renderer>(g.renderer);
  ui_ = std::make_unique<eng::UiSystem>(tree);
  ui_->set_viewport_override(glm::vec2(size), 1.0f);
  auto root = eng::load_scene("scenes/walk.json", &error);
  if (!root) return;
  main = dynamic_cast<walk::Main*>(tree.set_root(std::move(root)));
  if (!main) {
    error = "scenes/walk.json: the root is not the walk scene";
    return;
  }
  player = main->player;
}

WalkScene::~WalkScene() {
  // The nodes go while the interface system still exists. Left to the members' own order, ui_,
  // declared last, would be destroyed before the tree.
  tree.set_root(nullptr);
  ui_.reset();
}

void WalkScene::frames(int n) { frames_at(n, size); }

void WalkScene::frames_at(int n, glm::ivec2 at) {
  for (int i = 0; i < n; ++i) step_and_render(tree, *ui_, at);
}

// Call only when ok() is true: player and the renderer are used unchecked. The player's physics
// stays off afterwards.
std::shared_ptr<eng::Image> WalkScene::picture(const Pose& pose, int settle, const std::string& path) {
  player->set_physics_process(false);
  // The position lies eye_height below the eye: an eye at y = 2 with a height of 1.6, say, puts
  // the player at 0.4.
  player->set_position(pose.eye - glm::vec3(0.0f, float(player->eye_height), 0.0f));
  player->set_yaw(glm::radians(pose.yaw_degrees));
  player->set_pitch(glm::radians(pose.pitch_degrees));
  frames_at(settle, {160, 90});
  frames(2);
  auto img = gl().renderer->capture_frame();
  if (img && !path.empty()) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    img->save_png(path, &error);
  }
  return img;
}

glm::vec3 mean_colour(const eng::Image& img, float x0, float y0, float x1, float y1) {
  glm::vec3 s(0.0f);
  int n = 0;
  // The ends are cut to whole pixels and left out: 0.47 to 0.53 of 192 columns is 90 to 100,
  // eleven columns.
  for (int y = int(y0 * img.height()); y < int(y1 * img.height()); ++y)
    for (int x = int(x0 * img.width()); x < int(x1 * img.width()); ++x, ++n) s += glm::vec3(img.get_pixel(x, y));
  // A region too small to hold a pixel gives black instead of a division by zero.
  return n ? s / float(n) : s;
}

float luminance(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace walktest
