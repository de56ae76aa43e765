#include "engine/platform/app.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/io/content_root.h"
#include "engine/platform/display.h"
#include "engine/platform/gl_context.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

bool parse_int(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

AppOptions parse_app_options(const std::vector<std::string>& args, std::vector<std::string>* errors) {
  AppOptions o;
  o.user_args = args;
  auto bad = [&](const std::string& a, const std::string& why) {
    if (errors) errors->push_back(a + ": " + why);
  };
  for (const auto& a : args) {
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--phone") {
      o.phone = true;
    } else if (starts_with(a, "--size=")) {
      std::string v = a.substr(7);
      auto x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !parse_int(v.substr(0, x), w) || !parse_int(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 16384 || h > 16384)
        bad(a, "expected WIDTHxHEIGHT between 16 and 16384, such as 1280x720");
      else
        o.size = {w, h};
    } else if (starts_with(a, "--frames=")) {
      int n = 0;
      if (!parse_int(a.substr(9), n) || n < 1)
        bad(a, "expected a positive number of frames");
      else
        o.frames = n;
    } else if (starts_with(a, "--scene=")) {
      std::string v = a.substr(8);
      if (v != "overview" && v != "walk" && v != "gallery")
        bad(a, "expected overview, walk or gallery");
      else
        o.scene = v;
    } else if (starts_with(a, "--renderer=")) {
      std::string v = a.substr(11);
      if (v != "desktop" && v != "mobile")
        bad(a, "expected desktop or mobile");
      else
        o.renderer = v;
    } else if (starts_with(a, "--content=")) {
      o.content_dir = a.substr(10);
    } else if (starts_with(a, "--user-dir=")) {
      o.user_dir = a.substr(11);
    }
  }
  return o;
}

std::string scene_file_for(const std::string& scene) { return "scenes/" + scene + ".json"; }

namespace {

// Ctrl-C or a polite kill ends the run at the end of the frame, as closing
// the window does, so that nothing is cut off half-written.
volatile std::sig_atomic_t g_quit_signal = 0;
void on_quit_signal(int) { g_quit_signal = 1; }

// The scene root of a scene name: its scene file, or, while that is missing,
// the registered class of the same role, or else an empty node.
std::unique_ptr<Node> make_scene_root(const std::string& scene) {
  std::string file = scene_file_for(scene);
  if (ContentRoot::exists(file)) {
    std::string err;
    auto root = load_scene(file, &err);
    if (root) return root;
    log_error("scene: " + err);
  } else {
    log_warning("scene: missing " + ContentRoot::path(file));
  }
  static const char* fallback[][2] = {{"overview", "scripts/overview/overview"},
                                      {"walk", "scripts/walk"},
                                      {"gallery", "scripts/gallery"}};
  for (auto& f : fallback)
    if (scene == f[0] && ClassRegistry::has(f[1])) return ClassRegistry::create(f[1]);
  log_warning("scene: no scene root for \"" + scene + "\"; showing an empty scene");
  return std::make_unique<Node>("Empty");
}

}  // namespace

int run_app(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> errors;
  AppOptions opt = parse_app_options(args, &errors);
  for (auto& e : errors) log_error("option " + e);

  if (!opt.content_dir.empty()) ContentRoot::set_dir(opt.content_dir);
  if (!opt.user_dir.empty()) UserDir::set_dir(opt.user_dir);
  if (ContentRoot::list_dir("").empty())
    log_warning("content: the content root " + ContentRoot::dir() + " is missing or empty");

  std::unique_ptr<GlContext> ctx;
  Window* window = nullptr;
  if (!opt.headless && !display_available()) {
    log_info("no display found: rendering headless");
    opt.headless = true;
  }
  std::string err;
  if (!opt.headless) {
    auto w = Window::create("Persepolis \xe2\x80\x94 Nowruz", opt.size, opt.gles, &err);
    if (!w) {
      log_warning(err + "; rendering headless");
      opt.headless = true;
    } else {
      window = w.get();
      ctx = std::move(w);
    }
  }
  if (opt.headless) {
    ctx = create_headless_context(opt.size, opt.gles, &err);
    if (!ctx) {
      log_error(err);
      return 1;
    }
  }

  RendererTier tier = opt.renderer == "mobile" ? RendererTier::Mobile
                    : opt.renderer == "desktop" ? RendererTier::Desktop
                    : ctx->is_gles() ? RendererTier::Mobile : RendererTier::Desktop;
  auto renderer = Renderer::create(tier, ctx->is_gles(), &err);
  if (!renderer) {
    log_error("renderer: " + err);
    return 1;
  }

  // Headless frames advance a fixed 1/60 s (see below), and so does the
  // renderer's own clock.
  if (opt.headless) renderer->set_fixed_time_step(1.0 / 60.0);

  Display& display = Display::get();
  display.phone = opt.phone;
  display.set_window_size(ctx->size());
  Input& input = Input::get();
  if (window) {
    input.set_touch_screen(opt.phone || window->has_touch_screen());
    input.on_capture_changed = [window](bool on) { window->set_mouse_captured(on); };
  } else {
    input.set_touch_screen(opt.phone);
  }

  SceneTree tree;
  tree.args = opt.user_args;
  tree.set_service<Renderer>(renderer.get());
  UiSystem ui(tree);  // interface layers: drawing and input routing
  tree.set_root(make_scene_root(opt.scene));

  std::signal(SIGINT, on_quit_signal);
  std::signal(SIGTERM, on_quit_signal);
  std::uint64_t last = ticks_usec();
  int frame = 0;
  std::vector<const CanvasDrawList*> canvas;
  std::string ended_by;  // why the loop ended, when the tree did not ask
  while (!tree.quit_requested()) {
    if (g_quit_signal) {
      ended_by = "interrupted";
      tree.quit();
    }
    if (window && !window->poll([&](InputEvent& e) {
          input.feed(e);
          tree.dispatch_input(e);
        })) {
      ended_by = "the window was closed";
      tree.quit();
    }
    glm::ivec2 size = ctx->size();
    if (size != display.window_size) display.set_window_size(size);

    // Headless frames advance a fixed 1/60 s so that runs repeat exactly.
    std::uint64_t now = ticks_usec();
    double delta = opt.headless ? 1.0 / 60.0 : std::min(double(now - last) / 1e6, 0.25);
    last = now;
    tree.process_frame(delta);
    if (tree.quit_requested()) break;

    canvas.clear();
    if (auto* cp = tree.service<CanvasProvider>()) cp->collect_canvas(canvas);
    renderer->render_frame(tree, size, ctx->target_framebuffer(), canvas);
    ctx->swap_buffers();
    tree.notify_frame_rendered();
    if (opt.frames > 0 && ++frame >= opt.frames && !tree.quit_requested()) {
      ended_by = "stopped after " + std::to_string(opt.frames) + " frames (--frames=" + std::to_string(opt.frames) + ")";
      tree.quit();
    }
  }
  int code = tree.exit_code();
  for (const auto& [key, what] : tree.pending()) {
    log_error(key + ": " + (ended_by.empty() ? "the run ended" : ended_by) + " before it was done: " + what);
    if (code == 0) code = 1;
  }
  tree.set_root(nullptr);
  input.on_capture_changed = nullptr;
  renderer.reset();
  ctx.reset();
  if (SDL_WasInit(0)) SDL_Quit();
  return code;
}

}  // namespace eng
