#include "engine/platform/locale.h"

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>

#include <cctype>
#include <clocale>

namespace eng {
namespace {

std::optional<std::string>& os_override() {
  static std::optional<std::string> o;
  return o;
}

std::string& current_locale() {
  static std::string l;
  return l;
}

// The message locale as the C library resolves it from the system's
// settings. The query sets LC_MESSAGES and puts the previous value back, so
// the program's own locale is left as it was.
std::string c_library_language() {
  const char* before = std::setlocale(LC_MESSAGES, nullptr);
  std::string saved = before ? before : "C";
  const char* resolved = std::setlocale(LC_MESSAGES, "");
  std::string lang = resolved ? language_of_locale(resolved) : std::string();
  std::setlocale(LC_MESSAGES, saved.c_str());
  return lang;
}

// SDL's list of preferred locales; the first one that names a language.
std::string sdl_language() {
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return {};
  std::string lang;
  for (SDL_Locale* l = list; l->language && lang.empty(); ++l) lang = language_of_locale(l->language);
  SDL_free(list);
  return lang;
}

}  // namespace

std::string language_of_locale(std::string_view locale) {
  std::size_t n = 0;
  while (n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[n]))) ++n;
  if (n < 2 || n > 3) return {};
  if (n < locale.size() && locale[n] != '_' && locale[n] != '-' && locale[n] != '.' && locale[n] != '@')
    return {};
  std::string lang(locale.substr(0, n));
  for (char& c : lang) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lang;
}

std::string os_language_code() {
  if (os_override()) return *os_override();
  // A locale that is configured but not installed makes setlocale fail; SDL
  // reads the same system settings without needing the locale's data.
  std::string lang = c_library_language();
  if (lang.empty()) lang = sdl_language();
  return lang;
}

void set_os_language_override(std::optional<std::string> code) { os_override() = std::move(code); }

void set_locale(const std::string& code) { current_locale() = code; }
const std::string& locale() { return current_locale(); }

}  // namespace eng
