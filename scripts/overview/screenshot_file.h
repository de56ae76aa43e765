#pragma once
// Where a screenshot of the overview goes and what it is called: the
// user's pictures folder (what `xdg-user-dir PICTURES` answers), else the
// home folder; named by the local date and time, with a number added when a
// file of that name exists already.
#include <ctime>
#include <functional>
#include <string>

namespace ov {

// The folder for screenshots. `xdg_answer` is what xdg-user-dir printed
// ("" when it could not run); `home` is $HOME (may be null). A folder that
// does not exist yet is made; one that cannot be made gives way to home.
// "" when neither is usable.
std::string pictures_dir(const std::string& xdg_answer, const char* home);
// Runs `xdg-user-dir PICTURES`; its first line, or "" when it fails.
std::string ask_xdg_pictures_dir();

// "Persepolis 2026-03-21 09.05.07.png"; n > 1 adds " (n)" before ".png".
std::string screenshot_name(const std::tm& local, int n = 1);
// The first free name in `dir` for that time; "" after 999 taken.
std::string free_screenshot_path(const std::string& dir, const std::tm& local,
                                 const std::function<bool(const std::string&)>& exists);

}  // namespace ov
