/*
 * Wraps an SDL window and its GL context, and translates SDL's events into the engine's
 * InputEvent. create() sets the GL attributes, then makes the window, then the context; poll() is
 * meant to run repeatedly, draining the event queue into a callback and answering whether the
 * program should go on. The x11 helpers report when the window or its display connection has
 * vanished from outside, and drawing, polling and destruction check this before they touch the
 * window. Positions are handed on in drawable pixels, not in SDL's window units.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/x11_window.h"
#include "engine/resource/image.h"

namespace eng {

// A successful probe leaves SDL's video subsystem initialised, so later calls return at the first
// line. The "offscreen" and "dummy" drivers count as no display even when DISPLAY is set.
bool display_available() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  return true;
}

std::unique_ptr<Window> Window::create(const std::string& title, glm::ivec2 size, bool gles, std::string* error,
                                       bool fullscreen) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // Keeps SDL from turning touches into mouse events and the reverse; otherwise one tap would
  // arrive both as a touch and as a click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL reads these attributes while it creates the window and the context, so they have to be set
  // before both.
  if (gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  auto w = std::unique_ptr<Window>(new Window());
  w->gles_ = gles;
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // From here on an early return destroys `w`, whose destructor frees the window if there is one
  // and skips a context that was not made.
  if (!w->window_) {
    if (error) *error = std::string("SDL window: ") + SDL_GetError();
    return nullptr;
  }
  // Watched from the moment it exists: it can be destroyed from outside
  // while the GL context is still being made.
  x11::watch(w->window_);
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    if (error) *error = std::string("GL context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);  // adaptive vsync, else vsync
  // The full title once the window can be drawn to (SDL's own is Latin-1
  // only on some window managers).
  x11::set_utf8_title(w->window_, title);
  if (fullscreen) w->cover_display();
  return w;
}

// Without a window manager the window covers the display but SDL's full-screen flag stays off, so
// is_fullscreen() answers false in that case. If the display's bounds cannot be read, the window
// keeps its size and place.
void Window::cover_display() {
  if (x11::window_manager_runs(window_)) {
    set_fullscreen(true);
    return;
  }
  // Nobody would act on the request (a bare X server, as museum screens
  // often run): a borderless window over the whole display instead.
  SDL_Rect b{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayBounds(display, &b) != 0) return;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, b.x, b.y);
  SDL_SetWindowSize(window_, b.w, b.h);
}

Window::~Window() {
  if (x11::connection_lost()) return;  // the server took everything with it
  // The context goes before the window it was made for.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (x11::window_lost()) x11::sync();  // the refusals to destroy it again
}

bool Window::lost() { return x11::window_lost(); }
bool Window::display_lost() { return x11::connection_lost(); }

bool Window::make_current() { return SDL_GL_MakeCurrent(window_, context_) == 0; }
void Window::swap_buffers() {
  if (!x11::window_lost()) SDL_GL_SwapWindow(window_);
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  // Drawable pixels, which can outnumber the window's own units on a high-density display; poll()
  // derives its scale from the two.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::resize(glm::ivec2 s) { SDL_SetWindowSize(window_, s.x, s.y); }

std::string Window::description() const {
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string("window: ") + (v ? v : "?") + " on " + (r ? r : "?");
}

void Window::set_icon(const Image& image) {
  bool rgba = image.format() == Image::Format::RGBA8;
  // Images in other pixel formats are ignored and the present icon stays.
  if (!rgba && image.format() != Image::Format::RGB8) return;
  // The surface borrows the image's pixels instead of copying them, so `image` has to outlive it.
  // SDL takes a non-const pointer, hence the cast. The row length assumes tightly packed rows: 64
  // pixels make 256 bytes as RGBA8 and 192 as RGB8.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.data().data()), image.width(), image.height(), rgba ? 32 : 24,
      image.width() * (rgba ? 4 : 3), rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  if (!s) return;
  SDL_SetWindowIcon(window_, s);
  // SDL keeps its own copy of the icon, so the surface can go at once; freeing it leaves the
  // borrowed pixels alone.
  SDL_FreeSurface(s);
}

void Window::toggle_fullscreen() { set_fullscreen(!is_fullscreen()); }

void Window::set_fullscreen(bool on) {
  // The desktop variant keeps the display's current video mode and only stretches the window over
  // it. Asking for the state already in force does nothing.
  if (on != is_fullscreen()) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// SDL's desktop full-screen value contains the SDL_WINDOW_FULLSCREEN bit, so this test covers both
// kinds.
bool Window::is_fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

float Window::density() const {
  float ddpi = 0.0f;
  int display = SDL_GetWindowDisplayIndex(window_);
  // An unknown display, a failed query or a DPI that is zero, negative or not a number counts as
  // density 1.
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0.0f)) return 1.0f;
  // 192 dpi gives 2.0; 30 dpi would give 0.31 and is raised to 0.5.
  return std::clamp(ddpi / 96.0f, 0.5f, 4.0f);
}

void Window::set_mouse_captured(bool on) { SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE); }

bool Window::has_touch_screen() const { return SDL_GetNumTouchDevices() > 0; }

namespace {
// SDL's masks cover the left and right key alike, so either one sets the engine's bit.
int mods_of(Uint16 m) {
  int out = 0;
  if (m & KMOD_SHIFT) out |= MOD_SHIFT;
  if (m & KMOD_CTRL) out |= MOD_CTRL;
  if (m & KMOD_ALT) out |= MOD_ALT;
  if (m & KMOD_GUI) out |= MOD_META;
  return out;
}
int mask_of(Uint32 state) {
  int out = 0;
  if (state & SDL_BUTTON_LMASK) out |= MASK_LEFT;
  if (state & SDL_BUTTON_MMASK) out |= MASK_MIDDLE;
  if (state & SDL_BUTTON_RMASK) out |= MASK_RIGHT;
  return out;
}
}  // namespace

// Maps SDL's arbitrary finger ids to small, stable indices; -1 marks a free slot. Fingers 7 and 9
// get slots 0 and 1; when 7 lifts, slot 0 becomes free and a new finger 12 takes it, while 9 keeps
// slot 1. The vector grows only when no slot is free and does not shrink.
int Window::finger_slot(long long id, bool release) {
  int slot = -1;
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == id) slot = int(i);
  if (slot < 0) {
    for (std::size_t i = 0; i < fingers_.size() && slot < 0; ++i)
      if (fingers_[i] == -1) slot = int(i);
    if (slot < 0) {
      slot = int(fingers_.size());
      fingers_.push_back(-1);
    }
    fingers_[slot] = id;
  }
  // The slot is freed but its number still returned, so the release event names the same finger as
  // its press did.
  if (release) fingers_[slot] = -1;
  return slot;
}

bool Window::poll(const std::function<void(InputEvent&)>& on_input) {
  SDL_Event ev;
  bool open = true;
  // Window coordinates scale to drawable pixels on high-density displays.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  glm::ivec2 px = size();
  // A window 640 units wide with 1280 drawable pixels gives a scale of 2, so a click at x = 100 is
  // reported at 200. Both sizes are read once per call and hold for all events drained in it.
  glm::vec2 scale(float(px.x) / std::max(ww, 1), float(px.y) / std::max(wh, 1));
  // The loss is checked before each event, because handling the previous one may have revealed it.
  // A quit request does not stop the loop; events queued behind it still reach on_input.
  while (!x11::window_lost() && SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        if (!kiosk_) open = false;
        break;
      case SDL_SYSWMEVENT: x11::on_system_event(ev); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Only the first press of F11 is taken here, and in kiosk mode it is swallowed without
        // effect.
        if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) {
          if (!kiosk_) toggle_fullscreen();
          break;
        }
        // The one key chord that closes a kiosk; outside kiosk mode it is passed on like any other
        // key.
        if (kiosk_ && ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_q && (ev.key.keysym.mod & KMOD_CTRL) &&
            (ev.key.keysym.mod & KMOD_ALT)) {
          open = false;
          break;
        }
        e = InputEvent::key_event(ev.key.keysym.sym, ev.type == SDL_KEYDOWN, ev.key.repeat != 0,
                                  mods_of(ev.key.keysym.mod), ev.key.keysym.scancode);
        on_input(e);
        break;
      case SDL_TEXTINPUT:
        e.type = InputType::Text;
        std::memcpy(e.text, ev.text.text, std::min(sizeof e.text - 1, std::strlen(ev.text.text)));
        on_input(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        // SDL counts quick successive clicks, so the third of a series is flagged as a double
        // click as well.
        e = InputEvent::mouse_button(ev.button.button, ev.type == SDL_MOUSEBUTTONDOWN,
                                     glm::vec2(ev.button.x, ev.button.y) * scale, ev.button.clicks >= 2);
        on_input(e);
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        e = InputEvent::mouse_motion(glm::vec2(ev.motion.x, ev.motion.y) * scale,
                                     glm::vec2(ev.motion.xrel, ev.motion.yrel) * scale, mask_of(ev.motion.state));
        on_input(e);
        break;
      case SDL_MOUSEWHEEL: {
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
        int mx = 0, my = 0;
        // The pointer's position is asked for separately and scaled like other mouse positions;
        // the wheel's own amounts are steps, not pixels, and stay unscaled.
        SDL_GetMouseState(&mx, &my);
        e = InputEvent::mouse_wheel(glm::vec2(mx, my) * scale, glm::vec2(ev.wheel.preciseX, ev.wheel.preciseY));
        on_input(e);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
        // SDL gives finger positions as fractions of the window, so they are multiplied by the
        // pixel size and not by `scale`: x = 0.5 in 1280 pixels is 640.
        e = InputEvent::touch(finger_slot(ev.tfinger.fingerId, ev.type == SDL_FINGERUP), ev.type == SDL_FINGERDOWN,
                              glm::vec2(ev.tfinger.x * px.x, ev.tfinger.y * px.y));
        on_input(e);
        break;
      case SDL_FINGERMOTION:
        e = InputEvent::drag(finger_slot(ev.tfinger.fingerId, false), glm::vec2(ev.tfinger.x * px.x, ev.tfinger.y * px.y),
                             glm::vec2(ev.tfinger.dx * px.x, ev.tfinger.dy * px.y));
        on_input(e);
        break;
      default: break;
    }
  }
  // Destroyed from outside (or its display connection killed): the program
  // ends as if the window had been closed.
  return open && !x11::window_lost();
}

}  // namespace eng
