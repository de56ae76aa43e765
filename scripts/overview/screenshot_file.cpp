/*
 * Picks a folder and an unused name for a picture. The text from ask_xdg_pictures_dir is the first
 * argument pictures_dir expects, and the folder that returns goes to free_screenshot_path, which
 * tries names from screenshot_name. These three lookups answer failure with an empty string, so a
 * caller has to test for it before going on.
 */
#include "scripts/overview/screenshot_file.h"

#include <cstdio>
#include <filesystem>

namespace ov {
namespace fs = std::filesystem;

namespace {

bool usable_dir(const std::string& d) {
  if (d.empty() || d.front() != '/') return false;  // a relative answer would land anywhere
  // The error_code overloads report a refused folder here instead of throwing.
  std::error_code ec;
  if (fs::is_directory(d, ec)) return true;
  fs::create_directories(d, ec);
  return !ec && fs::is_directory(d, ec);
}

}  // namespace

std::string pictures_dir(const std::string& xdg_answer, const char* home) {
  if (usable_dir(xdg_answer)) return xdg_answer;
  if (home && usable_dir(home)) return home;
  return {};
}

std::string ask_xdg_pictures_dir() {
  FILE* p = popen("xdg-user-dir PICTURES 2>/dev/null", "r");
  if (!p) return {};
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  int status = pclose(p);
  if (status != 0) return {};
  // The newline has to go, or it would become part of the folder name.
  auto nl = out.find('\n');
  if (nl != std::string::npos) out.resize(nl);
  return out;
}

std::string screenshot_name(const std::tm& t, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Persepolis %04d-%02d-%02d %02d.%02d.%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  std::string name = buf;
  if (n > 1) name += " (" + std::to_string(n) + ")";
  return name + ".png";
}

std::string free_screenshot_path(const std::string& dir, const std::tm& local,
                                 const std::function<bool(const std::string&)>& exists) {
  for (int n = 1; n < 1000; ++n) {
    std::string path = (fs::path(dir) / screenshot_name(local, n)).string();
    if (!exists(path)) return path;
  }
  return {};  // never over an existing picture
}

}  // namespace ov
