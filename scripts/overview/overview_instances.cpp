/*
 * Reads two placement files, turns their rows into transforms and optional colours, and hands them
 * to kit_batches, which builds the drawable nodes. There the instances are sorted into square
 * ground cells, the model's materials are replaced where paint or tint asks for it, and one
 * multi-mesh node is added to the root per model mesh and cell. The columns of the wider site take
 * the same path and also feed a hidden batch of stubs registered as now-only. Transforms and
 * colours are matched by index throughout, so both lists must grow together. The root's materials
 * and cell size are read while batches are built, so they have to be ready first.
 */
#include "scripts/overview/overview_instances.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/io/content_root.h"
#include "engine/resource/texture_cache.h"
#include "engine/scene3d/multi_mesh.h"
#include "scripts/overview/cylinder_mesh.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_materials.h"
#include "scripts/overview/overview_ruins.h"
#include "scripts/site_facts.h"
#include "scripts/site_frame.h"

namespace ov {
namespace {

using OrderedJson = nlohmann::ordered_json;

glm::vec4 hex_linear(unsigned rgb) {
  auto lin = [](unsigned v) {
    float c = float(v) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return {lin((rgb >> 16) & 255u), lin((rgb >> 8) & 255u), lin(rgb & 255u), 1.0f};
}

// A placement file with its keys in file order; a missing or malformed file
// is reported and gives none.
std::optional<OrderedJson> load_ordered(const std::string& rel) {
  if (!eng::ContentRoot::exists(rel)) {
    eng::log_warning("overview: missing " + rel);
    return std::nullopt;
  }
  std::string err;
  auto text = eng::ContentRoot::read_text(rel, &err);
  if (!text) {
    eng::log_warning("overview: " + err);
    return std::nullopt;
  }
  // With exceptions switched off the parser returns a discarded value for bad text instead of
  // throwing.
  OrderedJson doc = OrderedJson::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    eng::parse_json(*text, rel, &err);  // for the line and column
    eng::log_warning("overview: " + err);
    return std::nullopt;
  }
  return doc;
}

// An instance row [x, y, z, yaw_degrees, scale?, ...] -> its transform, as
// site::row_transform does for unordered documents.
bool row_transform(const OrderedJson& row, eng::Transform3D& out) {
  // The first four entries must be numbers, or the row is refused and `out` is left untouched. A
  // fifth entry that is no number counts as no scale.
  if (!row.is_array() || row.size() < 4) return false;
  for (int i = 0; i < 4; ++i)
    if (!row[i].is_number()) return false;
  eng::Transform3D t = site::yaw_basis(glm::radians(row[3].get<double>()));
  // Only the basis is scaled, and the origin is set afterwards, so the scale never moves the
  // instance.
  if (row.size() > 4 && row[4].is_number()) t.basis = t.basis * float(row[4].get<double>());
  t.origin = site::site_to_scene(row[0].get<double>(), row[1].get<double>(), row[2].get<double>());
  out = t;
  return true;
}

// Reads leniently: a short row, a non-array or a non-number gives the default, so callers must
// check the length themselves when it matters.
double row_at(const OrderedJson& row, std::size_t i, double def = 0.0) {
  return row.is_array() && i < row.size() && row[i].is_number() ? row[i].get<double>() : def;
}

}  // namespace

// Searches the table by exact key. An unlisted key gets distance 0, which kit_batches turns into
// no limit and no fade.
InstancedPlacement::VisEntry InstancedPlacement::vis(const std::string& key) {
  for (const auto& v : VIS)
    if (key == v.key) return v;
  return {"", 0.0f, true};
}

// Picks the group that kit_batches tags its nodes with. Trees match by whole key, houses by
// prefix, so a new "ov_house_" model joins them without a change here, while a new tree has to be
// listed.
std::string InstancedPlacement::perf_class(const std::string& key) {
  static const char* trees[] = {"ov_tree", "ov_blossom", "ov_pomegranate", "ov_plane",
                                "ov_poplar", "ov_cypress", "ov_shrub"};
  for (const char* t : trees)
    if (key == t) return "trees";
  if (key.rfind("ov_house", 0) == 0 || key == "ov_villa" || key == "ov_stall") return "houses";
  return "details";
}

// Wraps the index into the palette from either side. With 11 tones, 12 gives tone 1, and -1 gives
// (-1 + 11) % 11 = 10; the extra addition is needed because % keeps the negative sign.
glm::vec4 InstancedPlacement::row_colour(const std::string& key, double colour_index) {
  long ci = long(std::trunc(colour_index));
  if (key == "ov_stall") {
    long n = long(AWNINGS.size());
    return hex_linear(AWNINGS[std::size_t(((ci % n) + n) % n)]);
  }
  long n = long(HOUSE_TONES.size());
  return hex_linear(HOUSE_TONES[std::size_t(((ci % n) + n) % n)]);
}

// Rounds down, not towards zero, so the cells beside the axes keep their full size: with a chunk
// of 100, x = 5 falls in cell 0 and x = -5 in cell -1.
std::pair<int, int> InstancedPlacement::chunk_key(const glm::vec3& origin, float chunk) {
  return {int(std::floor(origin.x / chunk)), int(std::floor(origin.z / chunk))};
}

// The height is scaled against 10, so h = 12 stretches the model by 1.2, while d scales both
// horizontal axes alike. column_stubs reads d back from the length of the first basis column, so
// that column must stay a pure multiple of d.
eng::Transform3D InstancedPlacement::column_row_transform(double x, double y, double z, double h, double d) {
  return {eng::Transform3D::scaled({float(d), float(h / 10.0), float(d)}).basis, site::site_to_scene(x, y, z)};
}

void InstancedPlacement::place_m3_instances() {
  auto doc = load_ordered(Overview::LAYOUT);
  if (!doc) return;
  auto it = doc->find("instances");
  if (it == doc->end() || !it->is_object()) return;
  for (const auto& [key, rows] : it->items()) {
    // Plants, columns and braziers of the shared layout are not batched here.
    if (key.rfind("veg_", 0) == 0 || key.rfind("column_", 0) == 0 || key == "brazier") continue;
    std::vector<eng::Transform3D> xs;
    if (rows.is_array())
      for (const auto& row : rows) {
        eng::Transform3D t;
        // A bad row is dropped alone; the rest of its key is still placed.
        if (row_transform(row, t)) xs.push_back(t);
      }
    kit_batches(std::string(Overview::KIT_DIR) + key + ".glb", key, xs);
  }
}

// Without a usable file the column steps still run, with empty lists, so the stub batch exists in
// any case.
void InstancedPlacement::place_overview_instances() {
  std::string rel = std::string(Overview::OV) + "instances.json";
  auto doc = load_ordered(rel);
  // Points into `doc`, which must stay alive and unchanged until the last use below.
  const OrderedJson* inst = nullptr;
  if (doc) {
    auto it = doc->find("instances");
    if (it != doc->end() && it->is_object()) inst = &*it;
  }
  if (inst) {
    for (const auto& [key, rows] : inst->items()) {
      if (key == "ov_columns" || !rows.is_array()) continue;
      std::vector<eng::Transform3D> xs;
      std::vector<glm::vec4> colours;
      // One row with a colour entry makes the whole key coloured.
      bool coloured = false;
      for (const auto& row : rows)
        if (row.is_array() && row.size() > 5) coloured = true;
      for (const auto& row : rows) {
        eng::Transform3D t;
        if (!row_transform(row, t)) continue;
        xs.push_back(t);
        // Rows without a colour entry get white, to keep one colour per transform; kit_batches
        // ignores the colours altogether when the counts differ.
        if (coloured)
          colours.push_back(row.size() > 5 ? row_colour(key, row_at(row, 5)) : glm::vec4(1.0f));
      }
      kit_batches(std::string(Overview::KIT_DIR) + key + ".glb", key, xs, colours);
    }
  }
  std::vector<eng::Transform3D> cols;
  std::vector<glm::vec4> col_colours;
  if (inst) {
    auto it = inst->find("ov_columns");
    if (it != inst->end() && it->is_array())
      for (const auto& row : *it) {
        // All six entries must be there, though one that is no number reads as 0.
        if (!row.is_array() || row.size() < 6) continue;
        cols.push_back(column_row_transform(row_at(row, 0), row_at(row, 1), row_at(row, 2), row_at(row, 3),
                                            row_at(row, 4)));
        // Type 1 takes the first tone, every other type the second.
        col_colours.push_back(hex_linear(int(std::trunc(row_at(row, 5))) == 1 ? 0xded6c6 : 0xa8402e));
      }
  }
  kit_batches(std::string(Overview::KIT_DIR) + "ov_column.glb", "ov_column", cols, col_colours);
  column_stubs(cols);
}

// Copies the surface list and swaps materials in the copy only, so other users of the loaded mesh
// keep theirs. Null materials and indices past the end are skipped.
std::shared_ptr<eng::Mesh> InstancedPlacement::mesh_with(const std::shared_ptr<eng::Mesh>& mesh,
                                                const std::map<std::size_t, std::shared_ptr<eng::Material>>& mats) {
  auto copy = std::make_shared<eng::Mesh>();
  copy->name = mesh->name;
  copy->surfaces = mesh->surfaces;
  for (const auto& [s, m] : mats)
    if (m && s < copy->surfaces.size()) copy->surfaces[s].material = m;
  return copy;
}

// The asset is looked for before the empty check, so a key without instances still reports a
// missing model. Any failure logs a warning and adds no nodes.
void InstancedPlacement::kit_batches(const std::string& path, const std::string& key,
                            const std::vector<eng::Transform3D>& transforms, const std::vector<glm::vec4>& colours) {
  if (!eng::ContentRoot::exists(path)) {
    eng::log_warning("overview: missing kit asset " + path);
    return;
  }
  if (transforms.empty()) return;
  std::string err;
  auto model = eng::load_gltf(path, &err);
  if (!model) {
    eng::log_warning("overview: " + err);
    return;
  }
  std::unique_ptr<eng::Node3D> tree = model->instantiate();
  // Colours count only when there is exactly one for each transform; otherwise the batch is drawn
  // uncoloured.
  const bool coloured = !colours.empty() && colours.size() == transforms.size();

  // Cells in the order of their first instance.
  std::vector<std::pair<std::pair<int, int>, std::vector<std::size_t>>> cells;
  // Maps a cell to its position in `cells`. Three instances in cells A, B, A give A with {0, 2}
  // and B with {1}.
  std::map<std::pair<int, int>, std::size_t> cell_index;
  for (std::size_t i = 0; i < transforms.size(); ++i) {
    auto k = chunk_key(transforms[i].origin, root_.chunk);
    auto [it, fresh] = cell_index.try_emplace(k, cells.size());
    if (fresh) cells.push_back({k, {}});
    cells[it->second].second.push_back(i);
  }
  const VisEntry v = vis(key);
  const std::string tags[2] = {"perf_" + perf_class(key), "key_" + key};

  for (auto* mi : tree->find_children_of<eng::MeshInstance3D>()) {
    if (!mi->mesh() || mi->mesh()->surfaces.empty()) continue;
    // The mesh's place inside the model, which must be applied before the instance transform.
    const eng::Transform3D local = site::local_xform(mi, tree.get());
    std::map<std::size_t, std::shared_ptr<eng::Material>> overrides;
    const auto& surfaces = mi->mesh()->surfaces;
    for (std::size_t s = 0; s < surfaces.size(); ++s) {
      const auto& m = surfaces[s].material;
      if (!m) continue;
      const std::string& name = m->name;
      const bool standard = m->kind() == eng::Material::Kind::Standard;
      // The replacements are tried in order and the first to yield a material wins: painted
      // relief, coloured column shaft, door, then plain tint. If none fits, the surface keeps its
      // own material.
      std::shared_ptr<eng::Material> o;
      if (site::paint_role(name) == site::PaintRole::Relief) o = root_.materials().painted_relief(name, m);
      if (!o && name == "ov_col_shaft" && coloured) {
        auto w = std::make_shared<eng::ShaderMaterial>(eng::Shader::load("shaders/ov_paint_wood_column"));
        w->name = "shaders/ov_paint_wood_column";
        w->set_param("painted", root_.materials().painted());
        // Only a standard material has a roughness to carry over; the cast is valid solely under
        // that check.
        w->set_param("roughness", standard ? static_cast<const eng::StandardMaterial&>(*m).roughness : 0.8f);
        root_.materials().add_paint_material(w);
        o = w;
      }
      if (!o && name == "ov_door") o = root_.materials().door_material(m);
      if (!o && coloured && standard &&
          std::find_if(TINTED.begin(), TINTED.end(), [&](const char* t) { return name == t; }) != TINTED.end()) {
        // The material is duplicated because the loaded one may be shared. Its albedo turns white
        // so that the instance colour is not mixed with it, while its alpha is kept.
        auto tint = std::static_pointer_cast<eng::StandardMaterial>(m->duplicate());
        tint->vertex_color_as_albedo = true;
        tint->albedo = glm::vec4(1.0f, 1.0f, 1.0f, tint->albedo.a);
        o = tint;
      }
      if (o) overrides[s] = o;
    }
    // All cells share this one mesh, copied only when a material was replaced.
    std::shared_ptr<eng::Mesh> mesh = overrides.empty() ? mi->mesh() : mesh_with(mi->mesh(), overrides);

    // Adds one node per cell for this mesh: a model of 3 meshes spread over 4 cells makes 12
    // nodes.
    for (const auto& [cell, idx] : cells) {
      auto mm = std::make_shared<eng::MultiMesh>();
      mm->mesh = mesh;
      mm->use_colors = coloured;
      mm->set_instance_count(idx.size());
      for (std::size_t n = 0; n < idx.size(); ++n) {
        // The right-hand factor acts first: the mesh goes to its place in the model, then the
        // model to its place on the site.
        mm->set_transform(n, transforms[idx[n]] * local);
        if (coloured) mm->set_color(n, colours[idx[n]]);
      }
      auto node = std::make_unique<eng::MultiMeshInstance3D>(key + "_" + mi->name() + "_" + std::to_string(cell.first) +
                                                             "_" + std::to_string(cell.second));
      node->multimesh = mm;
      node->custom_aabb = mm->compute_aabb();
      node->visibility_range_end = v.distance;
      // The margin is a twentieth of the distance, 260 for a limit of 5200.
      node->visibility_range_end_margin = v.distance * 0.05f;
      node->visibility_fade = v.distance > 0.0f;
      if (!v.shadow) node->cast_shadow = eng::ShadowCasting::Off;
      for (const auto& t : tags) node->add_to_group(t);
      root_.add_child(std::move(node));
    }
  }
  // `tree` (the model's own nodes) goes here; the batches keep its meshes.
}

// Makes a low stub for each column, at the same spot.
void InstancedPlacement::column_stubs(const std::vector<eng::Transform3D>& columns) {
  auto mat = std::make_shared<eng::StandardMaterial>();
  mat->name = "ov_column_stub";
  if (eng::ContentRoot::exists("assets/textures/stone_albedo.png"))
    mat->albedo_texture = eng::load_texture("assets/textures/stone_albedo.png");
  mat->albedo = SiteMaterials::limestone_linear();
  mat->uv_scale = {0.5f, 0.5f, 1.0f};
  mat->roughness = 1.0f;
  auto mesh = cylinder_mesh(0.62f, 0.78f, 0.55f, 16, mat);
  std::vector<eng::Transform3D> xs;
  xs.reserve(columns.size());
  for (const auto& c : columns) {
    // Recovers the column's d, the scale column_row_transform gave to the x axis.
    float d = glm::length(c.basis[0]);
    // The column's height is dropped and its width enlarged by a fifth, so d = 1.5 gives a
    // horizontal scale of 1.8 whatever h was.
    xs.push_back({eng::Transform3D::scaled({d * 1.2f, 1.0f, d * 1.2f}).basis, c.origin + glm::vec3(0.0f, 0.27f, 0.0f)});
  }
  // The batch starts hidden; the then-and-now part it is registered with gets a plain pointer, as
  // the root owns the node.
  auto* node = hidden_batch(root_, mesh, xs);
  node->set_name("ov_column_stubs");
  root_.then_now().add_now_only(node);
}

// The parent owns the new node, so the returned pointer is good only as long as the parent keeps
// it.
eng::MultiMeshInstance3D* hidden_batch(eng::Node& parent, const std::shared_ptr<eng::Mesh>& mesh,
                                       const std::vector<eng::Transform3D>& transforms) {
  auto mm = std::make_shared<eng::MultiMesh>();
  mm->mesh = mesh;
  mm->set_instance_count(transforms.size());
  for (std::size_t i = 0; i < transforms.size(); ++i) mm->set_transform(i, transforms[i]);
  auto* node = parent.add_new<eng::MultiMeshInstance3D>("batch");
  node->multimesh = mm;
  node->set_visible(false);
  return node;
}

}  // namespace ov
