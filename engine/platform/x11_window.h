#pragma once
// What SDL leaves undone for a window on X11: the title as the window
// manager's UTF-8 title (SDL sets it only when the C library's locale can
// convert it), and an orderly end when the window is destroyed or the
// display connection is killed from outside (Xlib would otherwise print a
// protocol error and exit with status 1). Does nothing on other systems.
#include <string>

struct SDL_Window;
union SDL_Event;

namespace eng::x11 {

void set_utf8_title(SDL_Window* window, const std::string& title);

// True when a window manager that follows the common conventions runs
// (and always on other systems): only then does a request for full screen
// do anything.
bool window_manager_runs(SDL_Window* window);

// Starts watching the window: from then on, X errors about it and a lost
// connection mark it lost instead of ending the process.
void watch(SDL_Window* window);
// Reads SDL's copies of X events (SDL_SYSWMEVENT) for the window's destruction.
void on_system_event(const SDL_Event& event);
// True once the window or its display connection is gone: nothing may be
// drawn to it any more.
bool window_lost();
// Waits for the server's answers to what was sent, so that errors about a
// lost window arrive while they are still expected (SDL puts Xlib's own
// handler back when it quits).
void sync();
// True once the display connection is gone: SDL must not tear its window
// down (it would wait for the server's answer for ever).
bool connection_lost();

}  // namespace eng::x11
