/*
 * Turns JSON material files into material objects and keeps one shared object per path. A request
 * first looks in the cache; otherwise the JSON is loaded and a reader made for that one file
 * checks the type, builds the matching material and fills in the fields common to both types. The
 * first bad value stops the reading, and its message travels up to the caller with the file name
 * in front. Keys that no reader asked for only cause a warning.
 */
#include "engine/resource/material_file.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/resource/shader_cache.h"
#include "engine/resource/texture_cache.h"

namespace eng {
namespace {

// Holds strong references, so a material stays alive until clear_material_cache, even when no
// scene uses it.
std::map<std::string, std::shared_ptr<Material>>& cache() {
  static std::map<std::string, std::shared_ptr<Material>> c;
  return c;
}

// Reads one material file; every reader returns false with `error` set
// (without the file name, which the caller adds).
class MaterialReader {
 public:
  // Keeps a reference to the JSON, which must outlive the reader.
  MaterialReader(const Json& j, std::string path) : j_(j), path_(std::move(path)) {}
  std::string error;

  std::shared_ptr<Material> read() {
    if (!j_.is_object()) return fail("not a JSON object");
    const Json& type = json_member(j_, "type");
    if (!type.is_string()) return fail("\"type\" must be \"standard\" or \"shader\"");
    std::shared_ptr<Material> m;
    if (type == "standard") {
      m = standard();
    } else if (type == "shader") {
      m = shader();
    } else {
      return fail("unknown type \"" + type.get<std::string>() + "\" (\"standard\" or \"shader\")");
    }
    if (!m) return nullptr;
    if (!boolean("double_sided", &m->double_sided) || !integer("render_priority", &m->render_priority))
      return nullptr;
    m->name = std::filesystem::path(path_).filename().string();
    m->source_file = path_;
    // Has to come last: `known_` is complete only once all the readers above have asked for their
    // keys.
    for (const auto& [key, value] : j_.items())
      if (!known_.count(key)) log_warning("material: " + path_ + ": unknown key \"" + key + "\"");
    return m;
  }

 private:
  // The null result converts to a shared pointer of either material type, so one helper serves the
  // functions that return materials; `bad` does the same for those that return bool.
  std::nullptr_t fail(const std::string& what) {
    error = what;
    return nullptr;
  }

  bool bad(const std::string& what) {
    error = what;
    return false;
  }

  // Records the key even when it is absent. That is why the builders ask for "type" and ignore the
  // answer: read() fetched it by another way, and it would otherwise be reported as unknown.
  const Json* get(const char* key) {
    known_.insert(key);
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }

  bool number(const char* key, float* out) {
    const Json* v = get(key);
    // An absent key is no error: `*out` keeps the default the caller put there. The other typed
    // readers follow the same rule.
    if (!v) return true;
    if (!v->is_number() || !std::isfinite(v->get<double>())) return bad(std::string("\"") + key + "\" must be a number");
    *out = float(v->get<double>());
    return true;
  }
  // Accepts fractions and cuts them toward zero: 2.9 gives 2 and -2.9 gives -2. The value passes
  // through a float, which is exact for whole numbers only up to 16777216.
  bool integer(const char* key, int* out) {
    float f = float(*out);
    if (!number(key, &f)) return false;
    *out = int(std::trunc(f));
    return true;
  }
  bool boolean(const char* key, bool* out) {
    const Json* v = get(key);
    if (!v) return true;
    if (!v->is_boolean()) return bad(std::string("\"") + key + "\" must be true or false");
    *out = v->get<bool>();
    return true;
  }
  // An array of `min_n` to `max_n` numbers into out[0..n).
  bool numbers(const char* key, int min_n, int max_n, float* out) {
    const Json* v = get(key);
    if (!v) return true;
    bool ok = v->is_array() && int(v->size()) >= min_n && int(v->size()) <= max_n;
    // Stops at the first bad element, and is not entered when the value is no array or has the
    // wrong length.
    for (std::size_t i = 0; ok && i < v->size(); ++i) ok = (*v)[i].is_number() && std::isfinite((*v)[i].get<double>());
    if (!ok) {
      std::string n = min_n == max_n ? std::to_string(min_n) : std::to_string(min_n) + " or " + std::to_string(max_n);
      return bad(std::string("\"") + key + "\" must be an array of " + n + " numbers");
    }
    // Writes only the elements given, so the rest keep the caller's defaults: an albedo of three
    // numbers leaves alpha at 1, and a uv_scale of two leaves the third axis at 1.
    for (std::size_t i = 0; i < v->size(); ++i) out[i] = float((*v)[i].get<double>());
    return true;
  }
  bool texture(const char* key, bool srgb, std::shared_ptr<Texture>* out) {
    const Json* v = get(key);
    if (!v) return true;
    if (!v->is_string()) return bad(std::string("\"") + key + "\" must be a content path");
    std::string err;
    *out = load_texture(v->get<std::string>(), &err, srgb);
    if (!*out) return bad(std::string("\"") + key + "\": " + err);
    return true;
  }

  std::shared_ptr<Material> standard() {
    auto m = std::make_shared<StandardMaterial>();
    float albedo[4] = {1, 1, 1, 1}, uv[3] = {1, 1, 1}, emission[3] = {0, 0, 0};
    // The chain stops at the first failure, so `error` describes that one. Albedo is loaded as
    // sRGB colour; the normal map is not, since it holds directions.
    if (!numbers("albedo", 3, 4, albedo) || !numbers("uv_scale", 2, 3, uv) || !numbers("emission", 3, 3, emission) ||
        !texture("albedo_texture", true, &m->albedo_texture) || !texture("normal_texture", false, &m->normal_texture) ||
        !number("normal_scale", &m->normal_scale) || !number("roughness", &m->roughness) ||
        !number("metallic", &m->metallic) || !number("emission_energy", &m->emission_energy) ||
        !number("alpha_scissor", &m->alpha_scissor) || !boolean("triplanar", &m->world_triplanar) ||
        !boolean("vertex_color", &m->vertex_color_as_albedo) || !boolean("unshaded", &m->unshaded) ||
        !boolean("transparent", &m->transparent) || !boolean("cast_shadow", &m->cast_shadow))
      return nullptr;
    // Colours in the file are sRGB and the material wants linear values: 0.5 becomes about 0.214.
    // Alpha is a coverage, not a colour, and passes unchanged.
    m->albedo = {srgb_to_linear(albedo[0]), srgb_to_linear(albedo[1]), srgb_to_linear(albedo[2]), albedo[3]};
    m->emission = {srgb_to_linear(emission[0]), srgb_to_linear(emission[1]), srgb_to_linear(emission[2])};
    m->uv_scale = {uv[0], uv[1], uv[2]};
    get("type");
    return m;
  }

  std::shared_ptr<Material> shader() {
    get("type");
    const Json* s = get("shader");
    if (!s || !s->is_string()) return fail("\"shader\" must name a shader program");
    std::string err;
    auto program = load_shader(s->get<std::string>(), &err);
    if (!program) return fail("\"shader\": " + err);
    auto m = std::make_shared<ShaderMaterial>(program);
    // Optional: without it the material has no parameters set.
    const Json* params = get("params");
    if (params && !params->is_object()) return fail("\"params\" must be an object");
    if (params)
      for (const auto& [name, value] : params->items()) {
        ShaderParam p;
        if (!param(name, value, &p)) return nullptr;
        m->set_param(name, std::move(p));
      }
    return m;
  }

  // The JSON shape alone chooses the parameter's type; nothing here compares it with what the
  // program declares. Whole numbers become floats too, so 3 is stored as 3.0 and never as an int.
  bool param(const std::string& name, const Json& v, ShaderParam* out) {
    // Hides the member of the same name so that each message names the parameter.
    auto bad = [&](const std::string& why) { return this->bad("parameter \"" + name + "\": " + why); };
    auto all_numbers = [](const Json& a) {
      for (const auto& e : a)
        if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
      return true;
    };
    if (v.is_boolean()) {
      *out = v.get<bool>();
    } else if (v.is_number()) {
      if (!std::isfinite(v.get<double>())) return bad("not a finite number");
      *out = float(v.get<double>());
    } else if (v.is_array()) {
      if (v.size() < 2 || v.size() > 4 || !all_numbers(v)) return bad("an array must hold 2, 3 or 4 numbers");
      float f[4];
      for (std::size_t i = 0; i < v.size(); ++i) f[i] = float(v[i].get<double>());
      // The length picks the type: [1, 2, 3] becomes a vec3. Unlike albedo and emission, the
      // numbers are not converted from sRGB, so a colour must be written in the values the shader
      // expects.
      if (v.size() == 2) *out = glm::vec2(f[0], f[1]);
      if (v.size() == 3) *out = glm::vec3(f[0], f[1], f[2]);
      if (v.size() == 4) *out = glm::vec4(f[0], f[1], f[2], f[3]);
    } else if (v.is_object() && v.contains("texture")) {
      const Json& path = v["texture"];
      if (!path.is_string()) return bad("\"texture\" must be a content path");
      bool srgb = true, repeat = true;
      std::string filter = "linear";
      // Stricter than the top level of the file: an unknown option, or one of the wrong type,
      // fails the whole material instead of causing a warning.
      for (const auto& [k, e] : v.items()) {
        if (k == "texture") continue;
        if (k == "srgb" && e.is_boolean()) srgb = e.get<bool>();
        else if (k == "repeat" && e.is_boolean()) repeat = e.get<bool>();
        else if (k == "filter" && e.is_string() && (e == "linear" || e == "nearest")) filter = e.get<std::string>();
        else return bad("unknown or malformed texture option \"" + k + "\"");
      }
      std::string err;
      auto tex = load_texture(path.get<std::string>(), &err, srgb);
      if (!tex) return bad(err);
      // Sampling options belong to this use: share the image, not the settings.
      if (!repeat || filter == "nearest") {
        // The settings go on a copy, because the loaded object may be in use by other materials.
        auto own = std::make_shared<Texture>(*tex);
        own->repeat = repeat;
        own->filter = filter == "nearest" ? Texture::Filter::Nearest : Texture::Filter::Linear;
        tex = own;
      }
      *out = tex;
    } else if (v.is_object() && v.contains("floats") && v.size() == 1) {
      // A list of any length, even empty, and the form to use for fewer than 2 or more than 4
      // values. No other key may stand beside "floats".
      const Json& a = v["floats"];
      if (!a.is_array() || !all_numbers(a)) return bad("\"floats\" must be an array of numbers");
      std::vector<float> f;
      for (const auto& e : a) f.push_back(float(e.get<double>()));
      *out = std::move(f);
    } else {
      return bad("must be a number, true or false, an array of 2 to 4 numbers, {\"texture\": path} or "
                 "{\"floats\": [...]}");
    }
    return true;
  }

  const Json& j_;
  std::string path_;
  // Keys asked for so far, whether or not the file has them.
  std::set<std::string> known_;
};

}  // namespace

// The standard sRGB curve: a straight line near black, a power above it. Input is not clamped, so
// emission values over 1 keep growing: 2 gives about 4.95.
float srgb_to_linear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// All callers with the same path get the same object, so a change made through one is seen by all;
// duplicate() gives a separate one. Failures are not cached, and a later call reads the file
// again.
std::shared_ptr<Material> load_material_file(const std::string& rel, std::string* error) {
  auto it = cache().find(rel);
  if (it != cache().end()) return it->second;
  std::string err;
  auto j = load_json(rel, &err);
  if (!j) {
    if (error) *error = err.empty() ? rel + ": cannot read" : err;
    return nullptr;
  }
  MaterialReader reader(*j, rel);
  auto m = reader.read();
  if (!m) {
    if (error) *error = rel + ": " + reader.error;
    return nullptr;
  }
  cache()[rel] = m;
  return m;
}

// Materials still held elsewhere live on, but the next load of their path builds a new, separate
// object.
void clear_material_cache() { cache().clear(); }

}  // namespace eng
