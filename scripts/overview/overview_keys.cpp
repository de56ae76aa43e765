/*
 * Maps key presses to actions on the overview root and tells the caller whether a key was
 * consumed. The screenshot path runs from `capture` through `folder` to a free file name and a
 * PNG, and ends in a log line and an on-screen message either way. Both sources are replaceable
 * functions, and the message widget is made on first use and kept.
 */
#include "scripts/overview/overview_keys.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "engine/resource/image.h"
#include "engine/ui/canvas_layer.h"
#include "scripts/i18n.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/screen_message.h"
#include "scripts/overview/screenshot_file.h"

namespace ov {

// The renderer is looked up at each capture, not here, so the root may still be outside a tree
// when this is built.
Keys::Keys(Overview& root) : root_(root) {
  capture = [this](std::string* error) -> std::shared_ptr<eng::Image> {
    auto* r = root_.tree() ? root_.tree()->service<eng::Renderer>() : nullptr;
    if (!r) {
      if (error) *error = "no renderer";
      return nullptr;
    }
    return r->capture_frame(error);
  };
  folder = [] { return pictures_dir(ask_xdg_pictures_dir(), std::getenv("HOME")); };
}

// Held keys are still reported as handled, but their repeats do nothing, so holding F12 writes one
// file. Q without Ctrl is passed on.
bool Keys::key(const eng::InputEvent& e) {
  if (e.type != eng::InputType::Key || !e.pressed) return false;
  const bool ctrl = e.mods & eng::MOD_CTRL;
  switch (e.key) {
    case SDLK_HOME:
      if (!e.echo) root_.go_home();
      return true;
    case SDLK_ESCAPE:
      if (!e.echo) escape();
      return true;
    case SDLK_F12:
      if (!e.echo) screenshot();
      return true;
    case SDLK_q:
      if (!ctrl) return false;
      // A museum screen quits only by Ctrl+Alt+Q, which its window takes.
      if (!kiosk && root_.tree()) root_.tree()->quit();
      return true;
    default: return false;
  }
}

// Does one thing per press: with the panel open in full screen, the first Escape closes the panel
// and the second leaves full screen.
void Keys::escape() {
  if (root_.labels().info_showing()) {
    root_.labels().hide_info();
    return;
  }
  auto& display = eng::Display::get();
  if (!kiosk && display.fullscreen && display.request_fullscreen) display.request_fullscreen(false);
}

// An empty `path` is the one sign of failure: each failing step leaves or makes it empty and puts
// its reason in `error`.
std::string Keys::screenshot() {
  std::string error;
  auto image = capture ? capture(&error) : nullptr;
  std::string path;
  if (image) {
    std::string dir = folder ? folder() : std::string();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (dir.empty())
      error = "no pictures folder or home folder to write to";
    else if ((path = free_screenshot_path(dir, local, [](const std::string& p) {
                // The error-code form does not throw; a path that cannot be examined counts as
                // free, and saving then reports the trouble.
                std::error_code ec;
                return std::filesystem::exists(p, ec);
              })).empty())
      error = "too many screenshots of this second in " + dir;
    else if (!image->save_png(path, &error))
      path.clear();
  }
  if (path.empty()) {
    eng::log_warning("overview: screenshot not saved: " + error);
    say(I18n::t("shot.failed", {{"why", error}}));
    return {};
  }
  eng::print_line("screenshot saved " + path);
  say(I18n::t("shot.saved", {{"path", path}}));
  return path;
}

void Keys::say(const std::string& text) {
  if (!message_) {
    layer_ = root_.add_new<eng::CanvasLayer>("Messages", 20);
    message_ = layer_->add_new<ScreenMessage>();
  }
  // Set for every message, since the language may have changed since the widget was made.
  message_->set_layout_direction(I18n::rtl() ? eng::LayoutDirection::Rtl : eng::LayoutDirection::Ltr);
  message_->show_text(text);
}

}  // namespace ov
