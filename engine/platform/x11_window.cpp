/*
 * Writes a window's title as UTF-8 X properties, asks whether a window manager runs, and records
 * when one watched window or its display connection goes away. A call to watch stores the window
 * and display in globals and installs the Xlib handlers. From then on those handlers and
 * on_system_event set flags, which window_lost and connection_lost report. Built without SDL's X11
 * driver, nothing sets the flags and window_manager_runs answers true.
 */
#include "engine/platform/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

#include "engine/core/log.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace eng::x11 {
namespace {

// A dead connection sets both flags, a destroyed window only the first. watch clears g_lost but
// leaves g_connection_lost as it is.
std::atomic<bool> g_lost{false}, g_connection_lost{false};

#if defined(SDL_VIDEO_DRIVER_X11)
::Window g_window = 0;
::Display* g_display = nullptr;
XErrorHandler g_previous_handler = nullptr;

bool x11_info(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL fills the struct only if it knows the version the caller was compiled with, so this must
  // come first.
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// Requests about the window fail once it is destroyed (a buffer swap asks
// for its size); after that nothing about it matters any more.
int on_x_error(::Display* display, XErrorEvent* e) {
  // Before the loss only errors that name the window are swallowed. Afterwards every error is,
  // because later failures may name other resources; the rest go to the handler found by watch.
  if (g_window != 0 && (g_lost || e->resourceid == g_window)) {
    g_lost = true;
    return 0;
  }
  return g_previous_handler ? g_previous_handler(display, e) : 0;
}

int on_io_error(::Display*) {
  g_lost = true;
  if (!g_connection_lost.exchange(true)) log_info("window: the display connection was closed");
  return 0;
}

// Returning from here leaves the connection marked dead; the main loop then
// ends at the end of its frame as after a close request.
void on_io_error_exit(::Display*, void*) {
  g_lost = true;
  g_connection_lost = true;
}
#endif

}  // namespace

void set_utf8_title(SDL_Window* window, const std::string& title) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!x11_info(window, info)) return;
  ::Display* d = info.info.x11.display;
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const auto* text = reinterpret_cast<const unsigned char*>(title.data());
  // The properties use 8-bit items, so this counts bytes: a title of one "é" gives 2.
  int n = int(title.size());
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"})
    XChangeProperty(d, info.info.x11.window, XInternAtom(d, name, False), utf8, 8, PropModeReplace, text, n);
  // Window managers that read only the older properties get UTF-8 too.
  XChangeProperty(d, info.info.x11.window, XA_WM_NAME, utf8, 8, PropModeReplace, text, n);
  XChangeProperty(d, info.info.x11.window, XA_WM_ICON_NAME, utf8, 8, PropModeReplace, text, n);
  XFlush(d);
#else
  (void)window;
  (void)title;
#endif
}

bool window_manager_runs(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!x11_info(window, info)) return true;  // not X11: the platform's own
  ::Display* d = info.info.x11.display;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A missing property also returns Success, with a count of 0, so the count has to be checked
  // too.
  bool found = XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                                  False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
               data && count == 1;
  if (data) XFree(data);
  return found;
#else
  (void)window;
  return true;
#endif
}

void watch(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!x11_info(window, info)) return;
  g_window = info.info.x11.window;
  g_display = info.info.x11.display;
  g_lost = false;
  g_previous_handler = XSetErrorHandler(on_x_error);
  XSetIOErrorHandler(on_io_error);
  XSetIOErrorExitHandler(info.info.x11.display, on_io_error_exit, nullptr);
  // SDL leaves these events off by default, and on_system_event would never see a DestroyNotify.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
  (void)window;
#endif
}

void on_system_event(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && g_window != 0 && x.xdestroywindow.window == g_window) g_lost = true;
#else
  (void)event;
#endif
}

void sync() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (g_display && !g_connection_lost) XSync(g_display, False);
#endif
}

bool window_lost() { return g_lost; }
bool connection_lost() { return g_connection_lost; }

}  // namespace eng::x11
