#pragma once
// The text engine's front: shapes and lays out texts, and remembers the
// results keyed by text, style, size and layout parameters, so that a text
// is shaped and laid out again only when one of those changed.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/shaped_text.h"
#include "engine/text/text_style.h"

namespace eng {

class TextServer {
 public:
  static TextServer& get();

  // Layout of `text` (lines split at '\n') at `scale` pixels per interface
  // unit; style sizes and `params.width` are in interface units.
  std::shared_ptr<const TextLayout> layout(std::string_view text, const TextStyle& style,
                                           const TextLayoutParams& params, float scale = 1.0f);
  // One paragraph shaped at `px` pixels per em.
  std::shared_ptr<const ShapedParagraph> shape(std::string_view paragraph, float px, bool bold,
                                               TextDirection direction);

  struct Stats {
    std::uint64_t shaped = 0, shape_hits = 0, laid_out = 0, layout_hits = 0;
  };
  const Stats& stats() const { return stats_; }
  void reset_stats() { stats_ = {}; }
  // Forgets every cached result (fonts and atlas stay).
  void clear_cache();

  // At most this many entries of each kind are kept; the least recently
  // used go first.
  static constexpr std::size_t CACHE_LIMIT = 4096;

 private:
  TextServer() = default;
  template <class V>
  struct Lru {
    std::list<std::pair<std::string, std::shared_ptr<V>>> order;  // front: most recent
    std::unordered_map<std::string, typename decltype(order)::iterator> index;
    std::shared_ptr<V> find(const std::string& key);
    void put(const std::string& key, std::shared_ptr<V> v);
    void clear() {
      order.clear();
      index.clear();
    }
  };
  Lru<const ShapedParagraph> shaped_;
  Lru<const TextLayout> layouts_;
  Stats stats_;
};

}  // namespace eng
