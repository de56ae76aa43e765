/*
 * Answers requests from two least-recently-used caches, one of shaped paragraphs and one of
 * finished layouts. A layout miss splits the text at line breaks, gets each piece through shape(),
 * which has its own cache, and passes them to build_layout; after an edit to one line, the other
 * lines can still come from the cache. Results are shared pointers, so one that a caller holds
 * outlives its eviction.
 */
#include "engine/text/text_server.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/text/text_layout.h"
#include "engine/text/text_shaper.h"

namespace eng {
namespace {

template <class T>
void put_bytes(std::string& k, const T& v) {
  k.append(reinterpret_cast<const char*>(&v), sizeof(v));
}

// Sizes are quantized so that float noise does not defeat the cache.
float quantize(float v) { return std::round(v * 64.0f) / 64.0f; }

}  // namespace

TextServer& TextServer::get() {
  static TextServer s;
  return s;
}

template <class V>
std::shared_ptr<V> TextServer::Lru<V>::find(const std::string& key) {
  auto it = index.find(key);
  if (it == index.end()) return nullptr;
  order.splice(order.begin(), order, it->second);
  return it->second->second;
}

template <class V>
void TextServer::Lru<V>::put(const std::string& key, std::shared_ptr<V> v) {
  // Called only after find() missed: a key must not be in the list twice, or evicting the older
  // node would erase the newer one's index entry.
  order.emplace_front(key, std::move(v));
  index[key] = order.begin();
  while (order.size() > CACHE_LIMIT) {
    index.erase(order.back().first);
    order.pop_back();
  }
}

void TextServer::clear_cache() {
  shaped_.clear();
  layouts_.clear();
}

std::shared_ptr<const ShapedParagraph> TextServer::shape(std::string_view paragraph, float px, bool bold,
                                                         TextDirection direction) {
  // Both the key and the shaping use the rounded size: 13.337 and 13.34 both become 854 / 64 =
  // 13.34375.
  px = quantize(px);
  std::string key;
  key.reserve(paragraph.size() + 8);
  put_bytes(key, px);
  key += char(bold);
  key += char(direction);
  key.append(paragraph);
  if (auto hit = shaped_.find(key)) {
    ++stats_.shape_hits;
    return hit;
  }
  ++stats_.shaped;
  auto p = std::make_shared<const ShapedParagraph>(shape_paragraph(paragraph, px, bold, direction));
  shaped_.put(key, p);
  return p;
}

std::shared_ptr<const TextLayout> TextServer::layout(std::string_view text, const TextStyle& style,
                                                     const TextLayoutParams& params, float scale) {
  if (!(scale > 0.0f)) scale = 1.0f;
  float px = quantize(style.size * scale);
  TextLayoutParams pp = params;
  pp.width = params.width > 0.0f ? quantize(params.width * scale) : 0.0f;
  std::string key;
  key.reserve(text.size() + 32);
  put_bytes(key, px);
  // The layout stores its scale, so size 16 at scale 2 and size 32 at scale 1 need separate
  // entries though px is 32 in both.
  put_bytes(key, scale);
  key += char(style.bold);
  key += char(style.direction);
  put_bytes(key, pp.width);
  key += char(pp.wrap);
  key += char(pp.trim);
  put_bytes(key, pp.max_lines);
  key += char(pp.align);
  put_bytes(key, pp.line_spacing);
  // The text goes last, after fields of fixed size, so different requests cannot produce the same
  // bytes.
  key.append(text);
  if (auto hit = layouts_.find(key)) {
    ++stats_.layout_hits;
    return hit;
  }
  ++stats_.laid_out;
  // Each line of the text is a paragraph of its own; its direction, when
  // automatic, comes from the first paragraph that has a strong character.
  std::vector<std::shared_ptr<const ShapedParagraph>> keep;
  // These hold raw pointers; keep owns the paragraphs until build_layout is done, even if the
  // cache drops them meanwhile.
  std::vector<ParagraphRef> refs;
  std::size_t start = 0;
  // Empty pieces count: "a\n\nb" gives paragraphs at offsets 0, 2 and 3.
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    keep.push_back(shape(para, px, style.bold, style.direction));
    refs.push_back({keep.back().get(), std::uint32_t(start)});
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  auto out = std::make_shared<const TextLayout>(build_layout(refs, std::string(text), px, scale, pp));
  layouts_.put(key, out);
  return out;
}

}  // namespace eng
