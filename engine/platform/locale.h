#pragma once
// The operating system's language and the program's interface locale.
//
// The system language comes from the platform (the C library's message
// locale, then SDL's preferred locales), never from a setting of ours. The
// interface locale is what the program has chosen to speak; text shaping and
// anything else language-dependent in the platform reads it. It is kept apart
// from the C library's locale on purpose: switching that would change how
// numbers are printed and parsed everywhere.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The language part of a POSIX or BCP 47 locale name, lower-cased:
// "ja_JP.UTF-8" -> "ja", "fa-IR" -> "fa", "de_DE@euro" -> "de". The
// language-less names "C" and "POSIX", and anything that does not start with
// two or three letters, give "".
std::string language_of_locale(std::string_view locale);

// The operating system's language code (language only, no region), or ""
// when the system names none.
std::string os_language_code();

// Replaces what os_language_code() reports, so that tests can pose as a
// system in another language; nullopt restores the real query.
void set_os_language_override(std::optional<std::string> code);

// The interface locale the program has chosen ("" until it chooses).
void set_locale(const std::string& code);
const std::string& locale();

}  // namespace eng
