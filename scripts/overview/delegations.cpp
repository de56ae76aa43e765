/*
 * Reads a list of localised names and descriptions from a JSON file and answers lookups by index,
 * falling back to English. name and text both go through _pick, which first has _check_lang scan
 * the whole list once per language. Before a successful load, or for an index out of range, a
 * lookup gives an empty string and triggers no scan.
 */
#include "scripts/overview/delegations.h"

#include "engine/core/log.h"
#include "engine/io/content_root.h"

namespace ov {
namespace {

bool has_text(const eng::Json& t, const std::string& lang) {
  // An empty string counts as no text, so it falls back just as a missing language does.
  auto it = t.is_object() ? t.find(lang) : t.end();
  return t.is_object() && it != t.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
}

}  // namespace

void DelegationList::load() {
  if (!_list.empty() || !eng::ContentRoot::exists(_file)) return;
  std::string err;
  auto doc = eng::load_json(_file, &err);
  const eng::Json* list = nullptr;
  if (doc) {
    list = &eng::json_member(*doc, "delegations");
    if (!list->is_array()) err = _file + ": expected an object with a \"delegations\" list";
  }
  // `list` is still null when the document failed to load, so `doc` has to be tested first. A
  // later call tries the file again, but the warning is not repeated.
  if (!doc || !list->is_array()) {
    if (!_reported_bad) eng::log_warning("overview: " + err + "; delegations are followed without their names");
    _reported_bad = true;
    return;
  }
  // Every element gets an entry, even one without usable texts, because its position is the nation
  // number.
  for (const auto& d : *list) _list.push_back({eng::json_member(d, "name"), eng::json_member(d, "text")});
}

void DelegationList::_check_lang(const std::string& lang) {
  // English is checked too: an entry without it has nothing to fall back on.
  if (!_checked_langs.insert(lang).second) return;
  std::string which;
  int n = 0;
  for (std::size_t i = 0; i < _list.size(); ++i) {
    // An entry needs both texts to pass; if entries 2 and 5 fall short, `which` becomes "2, 5" and
    // n is 2.
    if (has_text(_list[i].name, lang) && has_text(_list[i].text, lang)) continue;
    which += (n++ ? ", " : "") + std::to_string(i);
  }
  if (n == 0) return;
  eng::log_warning("overview: " + _file + ": " + (n == 1 ? "delegation " + which + " lacks" : "delegations " + which + " lack") +
                   " the name or text in \"" + lang + "\"; " +
                   (lang == "en" ? "followed without it" : "shown in English"));
}

std::string DelegationList::_pick(const eng::Json& t, const std::string& lang) {
  _check_lang(lang);
  // has_text comes first because indexing a const JSON object by an absent key is undefined.
  if (has_text(t, lang)) return t[lang].get<std::string>();
  return has_text(t, "en") ? t["en"].get<std::string>() : std::string();
}

std::string DelegationList::name(int nation, const std::string& lang) {
  return has(nation) ? _pick(_list[std::size_t(nation)].name, lang) : std::string();
}

std::string DelegationList::text(int nation, const std::string& lang) {
  return has(nation) ? _pick(_list[std::size_t(nation)].text, lang) : std::string();
}

}  // namespace ov
