#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (or GLES 3.0),
// vsync, F11 fullscreen, and SDL's events turned into our input events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/platform/gl_context.h"

struct SDL_Window;

namespace eng {

class Image;

class Window : public GlContext {
 public:
  // `fullscreen`: made filling its display (a museum screen), also where no
  // window manager would act on a request for full screen.
  static std::unique_ptr<Window> create(const std::string& title, glm::ivec2 size, bool gles, std::string* error,
                                        bool fullscreen = false);
  ~Window() override;

  bool make_current() override;
  void swap_buffers() override;
  glm::ivec2 size() const override;
  void resize(glm::ivec2 size) override;
  unsigned target_framebuffer() const override { return 0; }
  bool is_gles() const override { return gles_; }
  bool is_headless() const override { return false; }
  std::string description() const override;

  // The icon the window manager shows for the window (RGBA8 or RGB8).
  void set_icon(const Image& image);

  void toggle_fullscreen();
  void set_fullscreen(bool on);
  bool is_fullscreen() const;
  // A museum screen: F11 and the window manager's close requests do
  // nothing; only Ctrl+Alt+Q closes the window.
  void set_kiosk(bool on) { kiosk_ = on; }
  // The display's pixel density against 96 dpi (1 when SDL cannot tell).
  float density() const;
  void set_mouse_captured(bool on);
  bool has_touch_screen() const;

  // Drains SDL's queue: input goes to `on_input`; returns false once the
  // user closed the window or it was destroyed from outside.
  bool poll(const std::function<void(InputEvent&)>& on_input);

  // True once the window was destroyed from outside (or its display
  // connection killed), even before `create` returned.
  static bool lost();
  // True once the display connection was killed from outside: SDL's video
  // subsystem must then be left as it is rather than shut down.
  static bool display_lost();

 private:
  // Full screen, or where no window manager makes it so, borderless over
  // the whole display.
  void cover_display();
  // SDL's finger ids are arbitrary; touch indices are the lowest free slot.
  int finger_slot(long long finger_id, bool release);
  std::vector<long long> fingers_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool kiosk_ = false;
};

// True when a display can be opened (SDL's video init succeeds with a real
// driver); false on machines without one.
bool display_available();

}  // namespace eng
