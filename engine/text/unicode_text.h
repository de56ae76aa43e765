#pragma once
// Unicode helpers for the text engine: UTF-8 decoding with byte offsets and
// the places where a line may wrap (after spaces, and around Japanese and
// Chinese characters, which have no spaces between words).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct CodepointAt {
  char32_t cp;
  std::uint32_t byte;  // offset of its first byte in the source text
};

// Malformed bytes decode as U+FFFD, one per bad byte, so offsets stay exact.
std::vector<CodepointAt> decode_utf8(std::string_view text);
void append_utf8(std::string& out, char32_t cp);

bool is_wrap_space(char32_t cp);  // a space that a line may end on and drop
// Ideographs, kana and full-width forms: each is a word of its own for wrapping.
bool is_cjk_wrap_unit(char32_t cp);

// For each code point, whether a line may start with it (index 0 is always
// false). Follows the main rules of the Unicode line-breaking algorithm:
// breaks after spaces, after hyphens and zero-width spaces, and between CJK
// characters, but never before closing punctuation, small kana or the
// prolonged-sound mark, and never after opening brackets.
std::vector<std::uint8_t> wrap_opportunities(const std::vector<CodepointAt>& cps);

}  // namespace eng
