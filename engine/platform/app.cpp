/*
 * Runs the program from its command line to its exit code. It settles options and content first,
 * then opens a window or an offscreen context, creates the renderer on it, connects display and
 * input, and loads the scene. Each pass of the loop takes input, steps the tree, draws and swaps,
 * until the tree is asked to quit. Unfinished work and refused options can still turn a clean exit
 * code into 1, and the teardown frees the scene and renderer while the GL context lives.
 */
#include "engine/platform/app.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <csignal>
#include <filesystem>
#include <cstdio>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/start_log.h"
#include "engine/input/input.h"
#include "engine/io/content_root.h"
#include "engine/platform/display.h"
#include "engine/platform/gl_context.h"
#include "engine/platform/sanitizer_defaults.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/resource/image.h"
#include "engine/scene/class_registry.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/message_scene.h"
#include "engine/ui/ui_system.h"

namespace eng {

std::string scene_file_for(const std::string& scene) { return "scenes/" + scene + ".json"; }

namespace {

// Ctrl-C or a polite kill ends the run at the end of the frame, as closing
// the window does, so that nothing is cut off half-written.
volatile std::sig_atomic_t g_quit_signal = 0;
// A signal handler may do very little, so it only sets the flag; the main loop reads it once per
// frame.
void on_quit_signal(int) { g_quit_signal = 1; }

// The scene root of a scene name: its scene file, or, while that is missing,
// the registered class of the same role, or else a scene that shows why.
std::unique_ptr<Node> make_scene_root(const AppConfig& config, const std::string& scene) {
  std::string file = scene_file_for(scene);
  std::string problem;
  if (ContentRoot::exists(file)) {
    std::string err;
    auto root = load_scene(file, &err);
    if (root) return root;
    problem = "scene: " + err;
    log_error(problem);
  } else {
    problem = "scene: missing " + ContentRoot::path(file);
    log_warning(problem);
  }
  // A file that exists but fails to load reaches this point too, so the fallback class covers both
  // cases. The message scene is left for a name with no registered fallback.
  for (const auto& s : config.scenes)
    if (s.name == scene && !s.fallback_class.empty() && ClassRegistry::has(s.fallback_class))
      return ClassRegistry::create(s.fallback_class);
  log_warning("scene: no scene root for \"" + scene + "\"; showing why");
  return make_message_scene(problem);
}

// content/ beside the program (a build tree), else the installed layout's
// <prefix>/share/<program>/content beside <prefix>/bin.
std::string default_content_dir(const AppConfig& config) {
  std::string beside = executable_dir() + "/content";
  std::string installed = executable_dir() + "/../share/" + config.program + "/content";
  std::error_code ec;
  // The installed folder wins only when there is none beside the program. With neither present the
  // result is the folder beside the program, which the later warning then names.
  if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(installed, ec)) return installed;
  return beside;
}

}  // namespace

int run_app(int argc, char** argv, const AppConfig& config) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> errors;
  AppOptions opt = parse_app_options(args, config, &errors);
  // A mistyped option would silently do nothing, so nothing starts.
  if (!opt.unknown.empty()) {
    std::fputs(unknown_option_text(config, opt.unknown.front()).c_str(), stderr);
    return 2;
  }
  // Answered before any content, window or GL work, so both options also work on a machine without
  // a display.
  if (opt.help || opt.version) {
    std::fputs((opt.help ? help_text(config) : version_text(config)).c_str(), stdout);
    std::fflush(stdout);
    return 0;
  }
  // Refused values do not stop the start: the run goes on with the defaults, and the list is
  // checked again at the end to make the exit code 1.
  for (auto& e : errors) log_error("option " + e);
  StartLog& start = StartLog::get();
  start.step("options");

  ContentRoot::set_dir(!opt.content_dir.empty() ? opt.content_dir : default_content_dir(config));
  if (!opt.user_dir.empty()) UserDir::set_dir(opt.user_dir);
  if (ContentRoot::list_dir("").empty())
    log_warning("content: the content root " + ContentRoot::dir() + " is missing or empty");
  start.step("content root");

  std::unique_ptr<GlContext> ctx;
  Window* window = nullptr;
  if (!opt.headless && !display_available()) {
    log_info("no display found: rendering headless");
    opt.headless = true;
  }
  std::string err;
  if (!opt.headless) {
    auto w = Window::create(config.title, opt.size, opt.gles, &err, opt.kiosk);
    // A window closed while it was still being made counts as a normal end with code 0, not as a
    // reason to go on headless.
    if (!w && Window::lost()) {
      log_info("window: closed from outside before it was ready");
      if (SDL_WasInit(0) && !Window::display_lost()) SDL_Quit();
      return 0;
    }
    if (!w) {
      log_warning(err + "; rendering headless");
      opt.headless = true;
    } else {
      // ctx takes over ownership on the next line; this plain pointer stays usable until ctx is
      // reset at the end.
      window = w.get();
      ctx = std::move(w);
      keep_loaded_libraries_for_leak_report();
      if (!config.icon.empty() && ContentRoot::exists(config.icon)) {
        std::string icon_error;
        if (auto icon = Image::load_file(ContentRoot::path(config.icon), &icon_error))
          window->set_icon(*icon);
        else
          log_warning("window icon: " + icon_error);
      }
    }
  }
  if (opt.headless) {
    ctx = create_headless_context(opt.size, opt.gles, &err);
    if (!ctx) {
      log_error(err);
      return 1;
    }
  }

  start.step(opt.headless ? "offscreen GL context" : "window and GL context");

  // An explicit choice wins over the context: "desktop" on a GLES context still gives the desktop
  // tier. With any other value the context decides, GLES giving mobile and desktop GL giving
  // desktop.
  RendererTier tier = opt.renderer == "mobile" ? RendererTier::Mobile
                    : opt.renderer == "desktop" ? RendererTier::Desktop
                    : ctx->is_gles() ? RendererTier::Mobile : RendererTier::Desktop;
  auto renderer = Renderer::create(tier, ctx->is_gles(), &err);
  if (!renderer) {
    log_error("renderer: " + err);
    return 1;
  }

  start.step("renderer");

  // Headless frames advance a fixed 1/60 s (see below), and so does the
  // renderer's own clock.
  if (opt.headless) renderer->set_fixed_time_step(1.0 / 60.0);

  Display& display = Display::get();
  display.phone = opt.phone;
  display.windowed = window != nullptr;
  if (window) {
    window->set_kiosk(opt.kiosk);
    display.density = window->density();
    display.fullscreen = window->is_fullscreen();
    // Display and Input are reached through get() and are not owned here, so a callback holding
    // the window pointer could outlive the window; both callbacks are cleared before ctx is reset.
    display.request_fullscreen = [window](bool on) { window->set_fullscreen(on); };
  }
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
  // The tree gets a plain pointer; the unique_ptr above keeps the renderer, which has to live
  // until the scene is freed.
  tree.set_service<Renderer>(renderer.get());
  UiSystem ui(tree);  // interface layers: drawing and input routing
  tree.set_root(make_scene_root(config, opt.scene));
  start.step("scene " + (opt.scene.empty() ? config.default_scene : opt.scene) + ": the rest of its start");

  std::signal(SIGINT, on_quit_signal);
  std::signal(SIGTERM, on_quit_signal);
  // Read just before the loop, so the time spent loading the scene does not count in the first
  // delta.
  std::uint64_t last = ticks_usec();
  int frame = 0;
  std::vector<const CanvasDrawList*> canvas;
  std::string ended_by;  // why the loop ended, when the tree did not ask
  while (!tree.quit_requested()) {
    if (g_quit_signal) {
      ended_by = "interrupted";
      // Quitting here does not leave the loop at once: the tree still gets this frame's step, and
      // the check after it skips the drawing.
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
    if (window) display.fullscreen = window->is_fullscreen();

    // Headless frames advance a fixed 1/60 s so that runs repeat exactly.
    std::uint64_t now = ticks_usec();
    // A long stall is cut to a quarter of a second: after a 3 s pause the scene advances 0.25 s,
    // while a usual 16 ms frame passes unchanged.
    double delta = opt.headless ? 1.0 / 60.0 : std::min(double(now - last) / 1e6, 0.25);
    last = now;
    tree.process_frame(delta);
    start.step("first frame: the scene's step");
    if (tree.quit_requested()) break;

    canvas.clear();
    if (auto* cp = tree.service<CanvasProvider>()) cp->collect_canvas(canvas);
    renderer->render_frame(tree, size, ctx->target_framebuffer(), canvas);
    start.step("first frame: drawn");
    ctx->swap_buffers();
    if (start.open()) {
      start.step("first frame: shown");
      start.close();
      if (opt.start_log) {
        std::fputs(start.report().c_str(), stdout);
        std::fflush(stdout);
      }
    }
    tree.notify_frame_rendered();
    // With frames at 0 there is no limit and nothing is counted. With 3, the count reaches 3 after
    // the third frame is drawn and shown, and the run ends there. If the tree has already asked to
    // quit, ended_by stays empty.
    if (opt.frames > 0 && ++frame >= opt.frames && !tree.quit_requested()) {
      ended_by = "stopped after " + std::to_string(opt.frames) + " frames (--frames=" + std::to_string(opt.frames) + ")";
      tree.quit();
    }
  }
  int code = tree.exit_code();
  for (const auto& [key, what] : tree.pending()) {
    log_error(key + ": " + (ended_by.empty() ? "the run ended" : ended_by) + " before it was done: " + what);
    // Work still pending fails a run that would have returned 0, but a code the scene chose
    // itself, such as 3, is kept.
    if (code == 0) code = 1;
  }
  // A run that kept a default in place of a refused value did not do what
  // was asked: a capture at another size than the one given passes for none.
  if (!errors.empty() && code == 0) {
    log_error(std::string("the run fails: it kept the default in place of ") +
              (errors.size() == 1 ? "the refused option value" : "the refused option values") + " named at its start");
    code = 1;
  }
  // The order matters: the scene goes first, while the renderer and GL context its nodes may use
  // are still there, then the renderer, then the context with its window, and SDL last.
  tree.set_root(nullptr);
  input.on_capture_changed = nullptr;
  display.request_fullscreen = nullptr;
  renderer.reset();
  ctx.reset();
  // SDL_WasInit(0) gives the mask of running subsystems, so a run that never started SDL skips the
  // shutdown, as does one whose display is lost.
  if (SDL_WasInit(0) && !Window::display_lost()) SDL_Quit();
  return code;
}

}  // namespace eng
