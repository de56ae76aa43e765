#pragma once
// The delegations of the subject nations (data/overview/delegations.json):
// each one's name and description in the interface languages, indexed by
// the `nation` of its procession.
#include <set>
#include <string>
#include <vector>

#include "engine/io/json.h"

namespace ov {

class DelegationList {
 public:
  static constexpr const char* FILE = "data/overview/delegations.json";

  explicit DelegationList(std::string file = FILE) : _file(std::move(file)) {}

  // Reads the file while the list is empty; an absent file leaves it empty
  // without a word, a malformed one is reported once and also leaves it
  // empty.
  void load();
  bool empty() const { return _list.empty(); }
  std::size_t size() const { return _list.size(); }
  bool has(int nation) const { return nation >= 0 && std::size_t(nation) < _list.size(); }

  // A delegation's name or description in a language, in English where the
  // entry lacks that language ("" when it has neither, or no such entry).
  // The first request in a language names, in one warning, every entry
  // that lacks it (and so falls back, or, lacking English, goes unnamed).
  std::string name(int nation, const std::string& lang);
  std::string text(int nation, const std::string& lang);

 private:
  struct Entry {
    eng::Json name, text;  // localised texts; null when malformed
  };
  std::string _file;
  std::vector<Entry> _list;
  bool _reported_bad = false;
  std::set<std::string> _checked_langs;

  std::string _pick(const eng::Json& t, const std::string& lang);
  void _check_lang(const std::string& lang);
};

}  // namespace ov
