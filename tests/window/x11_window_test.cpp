// The program in a real window on a private X server (Xvfb, when it is
// installed): the title reaches the window manager as UTF-8, a window
// destroyed from outside, or a display connection killed from outside, ends
// the program with status 0 and no X error, and the overview's start shows
// its loading screen and takes a close request while it loads.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "tests/support/test_support.h"

// Xlib last: its macros (None, Bool, Status...) would clash with the above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const TITLE = "Persepolis \u2014 Nowruz";

std::string find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string d; std::getline(dirs, d, ':');)
    if (access((d + "/" + name).c_str(), X_OK) == 0) return d + "/" + name;
  return {};
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& log) {
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  // The inherited environment, but for the variables `env` sets.
  auto overridden = [&](const std::string& var) {
    for (const auto& e : env)
      if (var.rfind(e.substr(0, e.find('=') + 1), 0) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!overridden(*e)) envp.push_back(*e);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

// Waits up to `limit` for the process; its exit status, or -1 (still running:
// then it is killed).
int wait_exit(pid_t pid, std::chrono::seconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(50ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

std::string read_file(const std::string& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A private X server for the tests of this file.
class XServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string xvfb = find_program("Xvfb");
    if (xvfb.empty()) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{xvfb, "-displayfd", fd, "-screen", "0", "640x480x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&server_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) server_ = -1;
    close(fds[1]);
    char buf[16] = {};
    ssize_t n = server_ > 0 ? read(fds[0], buf, sizeof buf - 1) : 0;
    close(fds[0]);
    if (n > 0) display_ = ":" + std::to_string(std::atoi(buf));
  }
  static void TearDownTestSuite() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    server_ = -1;
  }
  void SetUp() override {
    if (find_program("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    // The windows looked at here are destroyed by design, also between a
    // listing and a look at one of them: an error about such a window is
    // an empty answer, not the end of the test program.
    static XErrorHandler xlib_default = nullptr;
    XErrorHandler previous = XSetErrorHandler([](Display* d, XErrorEvent* e) {
      return e->error_code == BadWindow || !xlib_default ? 0 : xlib_default(d, e);
    });
    if (!xlib_default) xlib_default = previous;
    dpy_ = XOpenDisplay(display_.c_str());
    ASSERT_TRUE(dpy_);
    dir_ = test::temp_dir("x11_window");
  }
  void TearDown() override {
    if (dpy_) XCloseDisplay(dpy_);
    fs::remove_all(dir_);
  }

  // Starts the program on the empty fixture content (the window opens at once).
  pid_t start_program() {
    std::string exe = test::build_dir() + "/nowruz";
    // Under the sanitizers the leak check runs at its end as in any run:
    // a leak of ours ends it with status 1.
    return spawn({exe, "--size=160x90", "--content=" + test::fixture("empty_content")},
                 {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11"}, log());
  }
  std::string log() const { return (fs::path(dir_) / "program.log").string(); }
  // The overview on the build's content.
  pid_t start_overview() {
    std::string exe = test::build_dir() + "/nowruz";
    return spawn({exe, "--size=320x180", "--user-dir=" + dir_},
                 {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0"}, log());
  }

  // The colour of one pixel of the window as it is on the screen.
  glm::ivec3 pixel(::Window w, int x, int y) {
    XImage* img = XGetImage(dpy_, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return glm::ivec3(-1);
    unsigned long p = XGetPixel(img, 0, 0);
    auto channel = [p](unsigned long mask) {
      int shift = 0;
      while (mask && !(mask & 1)) mask >>= 1, ++shift;
      return int((p >> shift) & mask);
    };
    glm::ivec3 c(channel(img->red_mask), channel(img->green_mask), channel(img->blue_mask));
    XDestroyImage(img);
    return c;
  }

  // What the window manager sends when the user closes the window.
  void request_close(::Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy_, w, False, NoEventMask, &ev);
    XSync(dpy_, False);
  }

  // The program's top-level window, by its class; 0 when none shows in time.
  ::Window find_window(std::chrono::seconds limit = 30s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      ::Window root = DefaultRootWindow(dpy_), parent = 0, *children = nullptr;
      unsigned n = 0;
      ::Window found = 0;
      if (XQueryTree(dpy_, root, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) {
          XClassHint hint{};
          if (XGetClassHint(dpy_, children[i], &hint)) {
            if (hint.res_class && std::string(hint.res_class) == "nowruz") found = children[i];
            if (hint.res_name) XFree(hint.res_name);
            if (hint.res_class) XFree(hint.res_class);
          }
        }
        if (children) XFree(children);
      }
      // SDL names the window in the locale's encoding as it makes it; the
      // program's UTF-8 name follows once its GL context is made.
      if (found && property(found, "WM_NAME").second == "UTF8_STRING") return found;
      std::this_thread::sleep_for(100ms);
    }
    return 0;
  }

  // A text property of the window, and its type's name.
  std::pair<std::string, std::string> property(::Window w, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::pair<std::string, std::string> out;
    if (XGetWindowProperty(dpy_, w, XInternAtom(dpy_, name, False), 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
      out.first.assign(reinterpret_cast<char*>(data), count);
      if (char* t = XGetAtomName(dpy_, type)) {
        out.second = t;
        XFree(t);
      }
      XFree(data);
    }
    return out;
  }

  static pid_t server_;
  static std::string display_;
  Display* dpy_ = nullptr;
  std::string dir_;
};

pid_t XServer::server_ = -1;
std::string XServer::display_;

TEST_F(XServer, TitleIsTheWindowManagersUtf8Title) {
  pid_t pid = start_program();
  ASSERT_GT(pid, 0);
  ::Window w = find_window();
  ASSERT_NE(w, 0u) << read_file(log());
  for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
    auto [text, type] = property(w, name);
    EXPECT_EQ(text, TITLE) << name;
    EXPECT_EQ(type, "UTF8_STRING") << name;
  }
  kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid, 20s), 0) << read_file(log());
}

// Destroyed by another client (as a window manager may), or its whole
// connection cut (a window manager's "force quit", xkill).
TEST_F(XServer, EndingTheWindowFromOutsideEndsTheProgramCleanly) {
  struct Case {
    const char* how;
    void (*act)(Display*, ::Window);
  } cases[] = {
      {"destroyed", [](Display* d, ::Window w) { XDestroyWindow(d, w); }},
      {"killed", [](Display* d, ::Window w) { XKillClient(d, w); }},
  };
  for (const auto& c : cases) {
    pid_t pid = start_program();
    ASSERT_GT(pid, 0);
    ::Window w = find_window();
    ASSERT_NE(w, 0u) << c.how << "\n" << read_file(log());
    c.act(dpy_, w);
    XSync(dpy_, False);
    int code = wait_exit(pid, 30s);
    std::string out = read_file(log());
    EXPECT_EQ(code, 0) << c.how << "\n" << out;
    EXPECT_EQ(out.find("X Error"), std::string::npos) << c.how << "\n" << out;
    EXPECT_EQ(out.find("X connection to"), std::string::npos) << c.how << "\n" << out;
  }
}

// The start reaches the screen: the loading screen's background fills the
// window's corner while the parts load, and a close then ends the run at
// once, with status 0, before the start has finished.
TEST_F(XServer, TheStartShowsItsLoadingScreenAndTakesACloseMeanwhile) {
  pid_t pid = start_overview();
  ASSERT_GT(pid, 0);
  ::Window w = find_window();
  ASSERT_NE(w, 0u) << read_file(log());
  const glm::ivec3 screen(14, 12, 10);  // the loading screen's background
  bool shown = false;
  for (auto end = std::chrono::steady_clock::now() + 30s; !shown && std::chrono::steady_clock::now() < end;) {
    glm::ivec3 c = pixel(w, 4, 4);
    shown = glm::all(glm::lessThanEqual(glm::abs(c - screen), glm::ivec3(3)));
    if (!shown) std::this_thread::sleep_for(50ms);
  }
  glm::ivec3 c = pixel(w, 4, 4);
  ASSERT_TRUE(shown) << "corner " << c.r << "," << c.g << "," << c.b << "\n" << read_file(log());
  auto asked = std::chrono::steady_clock::now();
  request_close(w);
  EXPECT_EQ(wait_exit(pid, 30s), 0) << read_file(log());
  std::string out = read_file(log());
  EXPECT_EQ(out.find("START "), std::string::npos) << "the start finished before the close was taken\n" << out;
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 15s);
}

}  // namespace
