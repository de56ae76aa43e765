#pragma once
// Opens a web address in the system's browser. Only http and https
// addresses are opened; the address is handed to xdg-open as one argument
// of a forked process (no shell), so nothing in it is interpreted.
#include <functional>
#include <string>

namespace eng {

bool is_web_url(const std::string& url);
// False (with a warning naming the address) when the address is refused or
// the browser could not be started.
bool open_url(const std::string& url);

// Replaces how addresses are opened (tests); an empty function restores the
// system's browser.
void set_url_opener(std::function<bool(const std::string&)> opener);

}  // namespace eng
