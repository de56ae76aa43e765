#pragma once
// A map that keeps its entries in the order of first insertion, so that
// whatever is built from it comes out in the order of the data that filled it.
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace ov {

template <class K, class V>
class InsertionMap {
 public:
  // The value under k, made empty (and placed last) on first use.
  V& operator[](const K& k) {
    auto [it, fresh] = index_.try_emplace(k, entries_.size());
    if (fresh) entries_.emplace_back(k, V{});
    return entries_[it->second].second;
  }
  const V* find(const K& k) const {
    auto it = index_.find(k);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::map<K, std::size_t> index_;
  std::vector<std::pair<K, V>> entries_;
};

}  // namespace ov
