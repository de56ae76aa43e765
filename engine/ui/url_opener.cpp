/*
 * Checks an address and passes it on, either to a replaceable function or to xdg-open in a
 * detached process. open_url turns away whatever is_web_url rejects before either path is tried,
 * and logs a warning on refusal and on failure. open_url and set_url_opener reach the replacement
 * through one shared static; while that is empty, launch_browser runs.
 */
#include "engine/ui/url_opener.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "engine/core/log.h"

namespace eng {
namespace {

std::function<bool(const std::string&)>& opener() {
  static std::function<bool(const std::string&)> f;
  return f;
}

bool launch_browser(const std::string& url) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // A grandchild runs the browser, so that no zombie is left to reap
    // and the program never waits for the browser.
    pid_t grandchild = fork();
    if (grandchild == 0) {
      int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
      char prog[] = "xdg-open";
      char* argv[] = {prog, const_cast<char*>(url.c_str()), nullptr};
      execvp(prog, argv);
      // Reached only when execvp fails; _exit skips the exit handlers and buffered output
      // inherited from the program.
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  // A signal can interrupt the wait. Without the retry, status would still hold 0, which reads as
  // success.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool is_web_url(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
  std::size_t host = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
  if (host == 0 || url.size() <= host || url.size() > 2048) return false;
  if (url[host] == '/' || url[host] == '?' || url[host] == '#') return false;  // no host
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;  // spaces and control characters
  return true;
}

bool open_url(const std::string& url) {
  if (!is_web_url(url)) {
    log_warning("ui: not opening \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  bool ok = opener() ? opener()(url) : launch_browser(url);
  if (!ok) log_warning("ui: could not open " + url + " in the web browser (xdg-open)");
  return ok;
}

void set_url_opener(std::function<bool(const std::string&)> f) { opener() = std::move(f); }

}  // namespace eng
