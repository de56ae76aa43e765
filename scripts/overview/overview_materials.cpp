/*
 * Builds the replacement materials for mesh surfaces, chosen by the role of each material name,
 * and keeps lists of what it built so that later switches can reach it. `recolour` walks a node
 * tree and asks `overview_material` for each surface, which looks in a cache by name and otherwise
 * calls the maker for the role. The makers fill `paint_mats_`, `tex_swaps_` and `court_mats_`,
 * which `apply_paint` and `set_ruin` go through. A new material takes `painted_` as it stands,
 * while `apply_paint` changes materials already made and leaves `painted_` alone, so a full switch
 * needs `set_painted` as well.
 */
#include "scripts/overview/overview_materials.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/core/log.h"
#include "engine/io/content_root.h"
#include "engine/resource/texture_cache.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "scripts/overview/floor_map.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_lighting.h"
#include "scripts/overview/terrace_floor.h"
#include "scripts/site_facts.h"

namespace ov {
namespace {

constexpr const char* GRAIN_TEX = "assets/textures/court_albedo.png";
constexpr const char* GUARDIAN_PAINTED_TEX = "assets/textures/guardian_lamassu_painted.png";

glm::vec4 hex_srgb(unsigned rgb) {
  // Red sits in the top byte: 0xe2d8c2 splits into 226, 216 and 194, giving about (0.886, 0.847,
  // 0.761) with alpha 1.
  return {float((rgb >> 16) & 255u) / 255.0f, float((rgb >> 8) & 255u) / 255.0f, float(rgb & 255u) / 255.0f, 1.0f};
}

float to_srgb(float c) {
  // Clamped first because `pow` of a negative number with a fractional exponent is NaN. For
  // example, 0.5 takes the power branch and gives about 0.735.
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Colour parameters of the site shaders are authored in sRGB; standard
// materials hold linear colour.
glm::vec4 linear_to_srgb(const glm::vec4& c) { return {to_srgb(c.r), to_srgb(c.g), to_srgb(c.b), c.a}; }

// A texture of the content root, or none. A missing file is reported once.
std::shared_ptr<eng::Texture> content_texture(const std::string& path, bool srgb = true) {
  // Shared by all calls and by both kinds of failure, so a path that is missing or does not load
  // is logged at its first failure and is silent from then on.
  static std::set<std::string> reported;
  if (!eng::ContentRoot::exists(path)) {
    if (reported.insert(path).second) eng::log_warning("overview: missing texture " + path);
    return nullptr;
  }
  std::string err;
  auto tex = eng::load_texture(path, &err, srgb);
  if (!tex && reported.insert(path).second) eng::log_warning("overview: " + err);
  return tex;
}

std::shared_ptr<eng::Texture> data_texture(std::shared_ptr<eng::Image> img, const std::string& name) {
  auto tex = eng::Texture::from_image(std::move(img));
  // The texels are numbers, not colours. sRGB decoding would change them, and smoothing or mipmaps
  // would blend neighbouring cells into values that no cell holds.
  tex->srgb = false;
  tex->mipmaps = false;
  tex->repeat = false;
  tex->filter = eng::Texture::Filter::Nearest;
  tex->path = name;
  return tex;
}

std::shared_ptr<eng::Texture> texture_param(const eng::ShaderMaterial& m, const std::string& name) {
  // Gives null both when the parameter is absent and when it holds something other than a texture.
  if (const auto* p = m.param(name))
    if (const auto* t = std::get_if<std::shared_ptr<eng::Texture>>(p)) return *t;
  return nullptr;
}

bool read_floats(const std::string& rel, std::size_t count, std::vector<float>& out) {
  std::string err;
  auto bytes = eng::ContentRoot::read_bytes(rel, &err);
  if (!bytes) {
    eng::log_warning("overview: " + err);
    return false;
  }
  // The copy below takes its length from the file, so this check keeps it within the `count`
  // floats of `out`: 1000 values need exactly 4000 bytes.
  if (bytes->size() != count * 4) {
    eng::log_warning("overview: " + rel + ": holds " + std::to_string(bytes->size()) + " bytes, expected " +
                     std::to_string(count * 4));
    return false;
  }
  out.resize(count);
  std::memcpy(out.data(), bytes->data(), bytes->size());  // little-endian hosts
  return true;
}

}  // namespace

glm::vec4 SiteMaterials::limestone_srgb() { return hex_srgb(site::LIMESTONE_SRGB); }
glm::vec4 SiteMaterials::polished_srgb() { return hex_srgb(site::POLISHED_STONE_SRGB); }
glm::vec4 SiteMaterials::limestone_linear() {
  const glm::vec4 c = limestone_srgb();
  // The inverse of `to_srgb`, so about 0.735 goes back to 0.5.
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return {lin(c.r), lin(c.g), lin(c.b), 1.0f};
}

void SiteMaterials::recolour(eng::Node* node) {
  if (!node) return;
  auto visit = [this](eng::Node* n) {
    auto* mi = dynamic_cast<eng::MeshInstance3D*>(n);
    if (!mi || !mi->mesh()) return true;
    const auto& surfaces = mi->mesh()->surfaces;
    for (std::size_t s = 0; s < surfaces.size(); ++s) {
      // The name is read from the mesh's own material and not from the override, so a second pass
      // over the same node finds the same names and gets the same cached replacements.
      const auto& m = surfaces[s].material;
      if (!m) continue;
      if (auto rep = overview_material(m->name, m)) mi->set_surface_override_material(s, rep);
    }
    return true;
  };
  visit(node);
  node->walk_descendants(visit);
}

std::shared_ptr<eng::Material> SiteMaterials::overview_material(const std::string& name,
                                                            const std::shared_ptr<eng::Material>& mat) {
  // The name alone is the key. The first material met under a name decides the replacement, and a
  // later one with the same name but other textures or colour gets that same object.
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  std::shared_ptr<eng::Material> rep;
  // Stays null for a missing material or one of another kind, and the cases below then fall back
  // or keep the model's look.
  auto* std_mat = mat && mat->kind() == eng::Material::Kind::Standard
                      ? static_cast<eng::StandardMaterial*>(mat.get())
                      : nullptr;
  switch (site::paint_role(name)) {
    case site::PaintRole::Plaster:
      rep = wall_material(hex_srgb(0xe2d8c2));
      break;
    case site::PaintRole::Wall:
      // The wall takes over the model's own colour, converted because the shader parameter is sRGB
      // while `albedo` is linear.
      rep = wall_material(std_mat ? linear_to_srgb(std_mat->albedo) : hex_srgb(0xc8b08a));
      break;
    case site::PaintRole::Ceiling:
      rep = paint_shader("shaders/ov_paint_ceiling", mat);
      break;
    case site::PaintRole::Guardian:
      // Without the painted texture (or a standard material to copy) the
      // guardians keep the model's material.
      if (auto painted_tex = std_mat ? content_texture(GUARDIAN_PAINTED_TEX) : nullptr) {
        // Works on a duplicate so that the model's material keeps its own texture. The plain
        // texture has to be recorded before the painted one replaces it, or there would be nothing
        // to go back to.
        auto copy = std::static_pointer_cast<eng::StandardMaterial>(std_mat->duplicate());
        tex_swaps_.push_back({copy, copy->albedo_texture, painted_tex});
        if (painted_) copy->albedo_texture = painted_tex;
        rep = copy;
      }
      break;
    case site::PaintRole::Court:
      // Courts and roofs share one maker and differ in the `roof_above` value alone; both end up
      // in `court_mats_` and so follow `set_ruin`.
      rep = court_material(20.5f);
      break;
    case site::PaintRole::Roof:
      rep = court_material(-1000.0f);
      break;
    case site::PaintRole::Door:
      rep = door_material(mat);
      break;
    case site::PaintRole::Relief:
      rep = painted_relief(name, mat);
      break;
    case site::PaintRole::None:
      break;
  }
  // Null results are stored too, so a name without a replacement is not classified again, and a
  // guardian or relief whose painted texture failed is not tried again.
  cache_.emplace(name, rep);
  return rep;
}

void SiteMaterials::set_ruin(bool on) {
  // Reaches the court materials made so far; `court_material` sets no `ruin` value itself.
  for (auto& m : court_mats_) m->set_param("ruin", on);
}

void SiteMaterials::apply_paint(bool on) {
  for (auto& m : paint_mats_) m->set_param("painted", on);
  for (auto& s : tex_swaps_) {
    const auto& tex = on ? s.painted : s.plain;
    // The kind decides the cast. A shader material takes the texture as a parameter, while a
    // standard one has it as a plain field, so the change is announced separately with
    // `mark_changed`.
    if (s.material->kind() == eng::Material::Kind::Shader) {
      static_cast<eng::ShaderMaterial&>(*s.material).set_param("albedo_tex", tex);
    } else {
      static_cast<eng::StandardMaterial&>(*s.material).albedo_texture = tex;
      s.material->mark_changed();
    }
  }
}

std::shared_ptr<eng::Material> SiteMaterials::painted_relief(const std::string& name,
                                                         const std::shared_ptr<eng::Material>& mat) {
  std::string path = "assets/textures/" + name + "_painted.jpg";
  // The file is looked for here first because many names may have no painted version, and
  // `content_texture` would log each of them as missing. Null leaves the relief with the model's
  // material.
  if (!mat || mat->kind() != eng::Material::Kind::Shader || !eng::ContentRoot::exists(path)) return nullptr;
  auto painted_tex = content_texture(path);
  if (!painted_tex) return nullptr;
  auto copy = std::static_pointer_cast<eng::ShaderMaterial>(mat->duplicate());
  // The plain texture is read from the copy before the painted one goes in, in the same order as
  // for the guardians.
  tex_swaps_.push_back({copy, texture_param(*copy, "albedo_tex"), painted_tex});
  if (painted_) copy->set_param("albedo_tex", painted_tex);
  return copy;
}

std::shared_ptr<eng::ShaderMaterial> SiteMaterials::paint_shader(const std::string& program,
                                                             const std::shared_ptr<eng::Material>& mat) {
  // Each call makes a separate material, so callers may set further parameters on the result
  // without touching another mesh; sharing by name happens in `overview_material`.
  auto m = std::make_shared<eng::ShaderMaterial>(eng::Shader::load(program));
  m->name = program;
  if (mat && mat->kind() == eng::Material::Kind::Standard) {
    const auto& s = static_cast<const eng::StandardMaterial&>(*mat);
    // An absent texture leaves the program's default in place.
    if (s.albedo_texture) m->set_param("albedo_tex", s.albedo_texture);
    if (s.normal_texture) m->set_param("normal_tex", s.normal_texture);
    m->set_param("uv_scale", glm::vec2(s.uv_scale.x, s.uv_scale.y));
  }
  // Starts in the current paint state and joins the list, so that `apply_paint` can change it
  // later.
  m->set_param("painted", painted_);
  paint_mats_.push_back(m);
  return m;
}

std::shared_ptr<eng::ShaderMaterial> SiteMaterials::wall_material(const glm::vec4& colour) {
  // Has to run before the `floor_tex_` test below. If the map cannot be loaded, the wall is still
  // made, but without `has_map`.
  floor_map();
  auto m = std::make_shared<eng::ShaderMaterial>(eng::Shader::load("shaders/ov_paint_wall"));
  m->name = "shaders/ov_paint_wall";
  m->set_param("base", colour);
  if (auto grain = content_texture(GRAIN_TEX)) m->set_param("grain", grain);
  m->set_param("painted", painted_);
  if (floor_tex_) {
    m->set_param("floor_map", floor_tex_);
    m->set_param("map_box", floor_box_);
    m->set_param("has_map", true);
  }
  paint_mats_.push_back(m);
  return m;
}

void SiteMaterials::floor_map() {
  // Loads once. After a failure `floor_tex_` stays empty, so the next wall material tries again.
  if (floor_tex_) return;
  const std::string ov = Overview::OV;
  // If one of the four files is absent, the map is left out without a warning; files that exist
  // but do not load are logged below.
  for (const char* f : {"terrace_floor.json", "terrace_floor.bin", "terrace_hm.json", "terrace_hm.bin"})
    if (!eng::ContentRoot::exists(ov + f)) return;
  std::string err;
  TerraceFloor floor;
  // Covers two failures: a load error, described in `err`, and a floor that loads but holds no
  // values, for which `err` may be empty and a message is put together.
  if (!floor.load(ov + "terrace_floor.json", ov + "terrace_floor.bin", &err) || !floor.has_values()) {
    eng::log_warning("overview: " + (err.empty() ? ov + "terrace_floor.bin: empty" : err));
    return;
  }
  auto doc = eng::load_json(ov + "terrace_hm.json", &err);
  if (!doc) {
    eng::log_warning("overview: " + err);
    return;
  }
  HeightMap hm;
  hm.nx = eng::json_int(*doc, "nx");
  hm.ny = eng::json_int(*doc, "ny");
  hm.res = eng::json_number(*doc, "res", 1.0);
  // Negative counts must stop here, since they would turn into huge sizes in the cast below. The
  // negated comparison also rejects a `res` that is NaN.
  if (hm.nx <= 0 || hm.ny <= 0 || !(hm.res > 0.0)) {
    eng::log_warning("overview: " + ov + "terrace_hm.json: needs positive nx, ny and res");
    return;
  }
  // Widening `nx` before the multiplication keeps the product out of `int` range limits. A map of
  // 400 by 300 asks for 120000 floats, thus a file of 480000 bytes.
  if (!read_floats(ov + "terrace_hm.bin", std::size_t(hm.nx) * hm.ny, hm.values)) return;
  std::vector<float> texels = floor_map_texels(floor, hm);
  auto img = std::make_shared<eng::Image>(floor.nx, floor.ny, eng::Image::Format::RGF);
  // The length comes from `texels`, so `floor_map_texels` must return no more floats than a
  // two-channel image of `nx` by `ny` holds.
  std::memcpy(img->data().data(), texels.data(), texels.size() * sizeof(float));
  floor_tex_ = data_texture(img, "overview: floor map");
  floor_box_ = {float(floor.box[0]), float(floor.box[1]), float(floor.box[2]), float(floor.box[3])};
}

std::shared_ptr<eng::ShaderMaterial> SiteMaterials::court_material(float roof_above) {
  const std::string ov = Overview::OV;
  // The paving map is loaded once and shared by the court materials made after it. If either file
  // is absent, the courts go without a map and nothing is logged.
  if (!paving_tex_ && eng::ContentRoot::exists(ov + "paving.bin") && eng::ContentRoot::exists(ov + "agents.json")) {
    std::string err;
    auto doc = eng::load_json(ov + "agents.json", &err);
    const eng::Json* entry = doc ? &eng::json_member(*doc, "paving") : nullptr;
    if (!doc) eng::log_warning("overview: " + err);
    if (entry && entry->is_object()) {
      int nx = eng::json_int(*entry, "nx"), ny = eng::json_int(*entry, "ny");
      auto bytes = eng::ContentRoot::read_bytes(ov + "paving.bin", &err);
      // Two bytes per cell, so 200 by 100 cells need 40000 bytes. Negative counts become 0 before
      // the cast, and the resulting size of 0 is rejected below.
      std::size_t want = std::size_t(std::max(nx, 0)) * std::size_t(std::max(ny, 0)) * 2;
      if (!bytes) {
        eng::log_warning("overview: " + err);
      } else if (want == 0 || bytes->size() != want) {
        eng::log_warning("overview: " + ov + "paving.bin: holds " + std::to_string(bytes->size()) +
                         " bytes, the paving entry needs " + std::to_string(want));
      } else {
        // The bytes are moved into the image here, so their size has to be checked before this
        // point.
        paving_tex_ = data_texture(eng::Image::from_raw(nx, ny, eng::Image::Format::RG8, std::move(*bytes)),
                                   "overview: paving map");
        const eng::Json& box = eng::json_member(*entry, "box");
        paving_box_ = {float(eng::json_at(box, 0)), float(eng::json_at(box, 1)), float(eng::json_at(box, 2)),
                       float(eng::json_at(box, 3))};
      }
    }
  }
  auto m = std::make_shared<eng::ShaderMaterial>(eng::Shader::load("shaders/ov_court"));
  m->name = "shaders/ov_court";
  if (auto grain = content_texture(GRAIN_TEX)) m->set_param("grain", grain);
  m->set_param("roof_above", roof_above);
  m->set_param("stone_colour", limestone_srgb());
  if (paving_tex_) {
    m->set_param("paving_map", paving_tex_);
    m->set_param("map_box", paving_box_);
    m->set_param("has_map", true);
  }
  // Listed apart from `paint_mats_`, so the paint switch does not touch the courts.
  court_mats_.push_back(m);
  return m;
}

std::shared_ptr<eng::ShaderMaterial> SiteMaterials::door_material(const std::shared_ptr<eng::Material>& mat) {
  // One material serves all doors: the first call fixes its colour and later arguments are
  // ignored. This early return also keeps it from being handed to the lighting twice.
  if (door_mat_) return door_mat_;
  door_mat_ = std::make_shared<eng::ShaderMaterial>(eng::Shader::load("shaders/ov_lamplight"));
  door_mat_->name = "shaders/ov_lamplight";
  if (mat && mat->kind() == eng::Material::Kind::Standard)
    door_mat_->set_param("albedo", linear_to_srgb(static_cast<const eng::StandardMaterial&>(*mat).albedo));
  root_.lighting().drive_door(door_mat_);
  return door_mat_;
}

// Projects the vertices of the first surface onto the longer horizontal side of the box, sorts
// them and starts a new column at each gap wider than 1.5. Positions 0, 0.8, 1.6, 6 and 7 form the
// groups 0 to 1.6 and 6 to 7, with centres 0.8 and 6.5. A node without mesh, surfaces or vertices
// gives an empty list.
std::vector<glm::vec2> SiteMaterials::column_axes(const eng::MeshInstance3D& node) {
  std::vector<glm::vec2> centres;
  const auto& mesh = node.mesh();
  if (!mesh || mesh->surfaces.empty()) return centres;
  const eng::Aabb box = node.aabb();
  const bool along_x = box.size.x >= box.size.z;
  const auto& pos = mesh->surfaces[0].arrays.positions;
  if (pos.empty()) return centres;
  std::vector<float> v;
  v.reserve(pos.size());
  for (const auto& p : pos) v.push_back(along_x ? p.x : p.z);
  std::sort(v.begin(), v.end());
  const glm::vec3 c = box.center();
  // Takes the middle of the two extremes and not the mean of the vertices, so denser modelling on
  // one side does not shift the centre. The other coordinate is the box centre, which assumes a
  // straight row.
  auto close = [&](float lo, float hi) {
    float a = (lo + hi) * 0.5f;
    centres.push_back(along_x ? glm::vec2(a, c.z) : glm::vec2(c.x, a));
  };
  float lo = v[0], prev = v[0];
  for (std::size_t i = 1; i < v.size(); ++i) {
    // Compared with the previous vertex, not with the start of the group, so a column wider than
    // 1.5 stays in one piece as long as its vertices lie closer together than that.
    if (v[i] > prev + 1.5f) {
      close(lo, prev);
      lo = v[i];
    }
    prev = v[i];
  }
  // No gap follows the last column, so it is closed after the loop; a row of one column is
  // recorded here alone.
  close(lo, prev);
  return centres;
}

void SiteMaterials::paint_columns(eng::Node* root) {
  if (!root) return;
  for (auto* mi : root->find_children_of<eng::MeshInstance3D>()) {
    if (!mi->mesh() || mi->mesh()->surfaces.empty()) continue;
    const std::string& name = mi->name();
    // The part after the last underscore, or the whole name if there is none:
    // "column_gate_capital" gives "capital".
    std::string kind = name.substr(name.rfind('_') == std::string::npos ? 0 : name.rfind('_') + 1);
    if (kind != "capital" && kind != "base") continue;
    auto has = [&](const char* s) { return name.find(s) != std::string::npos; };
    // Capitals get mode 0, or 1 in the east and west porticoes; bases get 2, or 3 in the apadana
    // hall.
    int mode = kind == "capital" ? ((has("portico_e") || has("portico_w")) ? 1 : 0) : (has("apadana_hall") ? 3 : 2);
    float zscale = 1.0f;
    // `rfind` with position 0 tests for a prefix. The gate's factor is about 0.872 and the
    // throne's about 0.678; other columns keep 1.
    if (name.rfind("column_gate", 0) == 0) zscale = 16.66f / 19.105f;
    else if (name.rfind("column_throne", 0) == 0) zscale = 12.96f / 19.105f;
    std::vector<glm::vec2> centres = column_axes(*mi);
    const eng::Aabb box = mi->aabb();
    // The protomes' axis: the wider horizontal spread of the first
    // column's top fifth.
    int prot_axis = 0;
    if (!centres.empty()) {
      float y_min = box.position.y + 0.8f * box.size.y;
      glm::vec2 lo(1e30f), hi(-1e30f);
      bool any = false;
      for (const auto& p : mi->mesh()->surfaces[0].arrays.positions) {
        // Keeps vertices above the lower four fifths of the box and within 3 units of the first
        // centre, so neighbouring columns do not widen the spread. A box from height 10 to 15
        // keeps what lies above 14.
        if (p.y <= y_min || glm::length(glm::vec2(p.x, p.z) - centres[0]) > 3.0f) continue;
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
        any = true;
      }
      // The y of these vectors holds the scene's z. Equal spreads, or no vertex found, leave the
      // axis at 0.
      if (any && hi.x - lo.x < hi.y - lo.y) prot_axis = 1;
    }
    // Made per mesh and kept out of the cache, because the centres and heights set below belong to
    // this one row.
    auto m = paint_shader("shaders/ov_paint_column", mi->mesh()->surfaces[0].material);
    m->set_param("mode", mode);
    m->set_param("centres", centres);
    // At most 8 centres are counted, even when the list passed above is longer.
    m->set_param("n_centres", int(std::min<std::size_t>(centres.size(), 8)));
    m->set_param("y0", box.position.y);
    m->set_param("top_h", box.size.y);
    m->set_param("zscale", zscale);
    m->set_param("prot_axis", prot_axis);
    m->set_param("stone_colour", limestone_srgb());
    m->set_param("polished_colour", polished_srgb());
    mi->set_surface_override_material(0, m);
  }
}

}  // namespace ov
