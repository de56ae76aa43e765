// The walk-through's site: the baked scene or the loose site models with
// triangle-mesh collision, and the kit pieces of the layout file as instance
// batches by 24 m cells with the column colliders among them.
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/io/content_root.h"
#include "engine/mesh/mesh_cells.h"
#include "engine/physics/collision_shape_3d.h"
#include "engine/physics/shape_3d.h"
#include "engine/physics/static_body_3d.h"
#include "engine/scene/scene_file.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/multi_mesh.h"
#include "scripts/main.h"
#include "scripts/player.h"
#include "scripts/site_frame.h"

namespace walk {
namespace {

// Fills the world with the site and its kit pieces and works out how far the player may go. The
// site comes from the baked scene or, if that is absent or fails to load, from the loose models;
// both paths collect the colliding meshes before large ones are cut into drawing cells. The layout
// file then supplies the roof index, column bodies and instance rows, which are grouped by cell
// into batches. Bad rows and files are skipped, so the walk still opens. The bounds step reads the
// loaded meshes and the player's position, so it needs both in place.
bool ends_with(const std::string& s, const char* tail) {
  std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The layout file, members in file order; a missing or unreadable file is
// reported and gives none.
std::optional<eng::OrderedJson> read_layout(const std::string& rel) {
  if (!eng::ContentRoot::exists(rel)) {
    eng::log_warning("site: missing " + rel + "; the walk opens on the bare site");
    return std::nullopt;
  }
  // Reading and parsing share this string, so the one warning below reports whichever of them
  // failed.
  std::string err;
  auto text = eng::ContentRoot::read_text(rel, &err);
  std::optional<eng::OrderedJson> doc;
  if (text) doc = eng::parse_json_ordered(*text, rel, &err);
  if (!doc) {
    eng::log_warning("site: " + err + "; the walk opens on the bare site");
    return std::nullopt;
  }
  if (!doc->is_object()) {
    eng::log_warning("site: " + rel + ": expected an object with an \"instances\" map; the walk opens on the bare site");
    return std::nullopt;
  }
  return doc;
}

// A missing member yields a reference to one shared empty value, so callers can test its type
// without a separate check for absence. A found member lives inside `doc`, which must outlive the
// reference.
const eng::OrderedJson& member(const eng::OrderedJson& doc, const char* key) {
  static const eng::OrderedJson none;
  auto it = doc.find(key);
  return it == doc.end() ? none : *it;
}

}  // namespace

// Appends without clearing, so _load_site can gather the meshes of several models in one list. The
// pointers stay owned by the scene tree.
void Main::_solid_meshes(eng::Node* node, std::vector<eng::MeshInstance3D*>& solid) {
  for (auto* m : node->find_children_of<eng::MeshInstance3D>()) {
    // Searching backwards from position 0 is a prefix test: "guardian_a" is left out but
    // "old_guardian" is kept, whereas "nocol" counts anywhere in the name.
    if (!m->mesh() || m->name().find("nocol") != std::string::npos || m->name().rfind("guardian", 0) == 0) continue;
    solid.push_back(m);
  }
}

void Main::_site_drawing(eng::Node* node) {
  for (auto* m : node->find_children_of<eng::MeshInstance3D>()) {
    if (!m->mesh()) continue;
    // This comes before the split because the tiles copy the shadow setting from the whole mesh.
    if (m->name().rfind(UNSHADOWED_PREFIX, 0) == 0) m->cast_shadow = eng::ShadowCasting::Off;
    const eng::Aabb b = m->aabb();
    // The larger horizontal side decides and height is ignored: 1000 by 300 stays whole, 1001 by
    // 300 is split.
    if (std::max(b.size.x, b.size.z) <= LARGE_MESH) continue;
    auto cells = eng::split_mesh_into_cells(*m->mesh(), LARGE_MESH_CELL);
    // A single cell would just duplicate the mesh, so the original stays visible.
    if (cells.size() < 2) continue;
    for (auto& mesh : cells) {
      // The tile takes the node's name plus whatever the cell's mesh name adds to the source
      // mesh's name. This relies on cell names starting with the source name: node "land" with
      // mesh "m" and cell "m_0_1" gives "land_0_1".
      auto* tile = m->parent()->add_new<eng::MeshInstance3D>(m->name() + mesh->name.substr(m->mesh()->name.size()));
      tile->set_mesh(mesh);
      tile->set_transform(m->transform());
      tile->cast_shadow = m->cast_shadow;
      tile->lod_bias = m->lod_bias;
      tile->material_override = m->material_override;
    }
    // The whole mesh keeps its collider; only the cells are drawn.
    m->set_visible(false);
  }
}

void Main::_load_site() {
  if (eng::ContentRoot::exists(BAKED_SCENE)) {
    std::string err;
    auto baked = eng::load_scene(BAKED_SCENE, &err);
    if (baked) {
      eng::Node* root = world->add_child(std::move(baked));
      std::vector<eng::MeshInstance3D*> solid;
      // Collect and build the colliders before cutting the drawing cells; otherwise the tiles
      // would be collected too and collide on top of the whole mesh.
      _solid_meshes(root, solid);
      eng::StaticBody3D::create_trimesh_children(solid);
      _site_drawing(root);
      // Stays null if there is no such light, and _setup_sun then creates one.
      sun = dynamic_cast<eng::DirectionalLight3D*>(root->find_child("Sun", false));
      const bool sdfgi = desktop && _has("--sdfgi");
      if (auto* lm = dynamic_cast<eng::Node3D*>(root->find_child("LightmapGI", false))) lm->set_visible(!sdfgi);
      if (auto* fires = dynamic_cast<eng::Node3D*>(root->find_child("Fires", false))) fires->set_visible(sdfgi);
      return;
    }
    eng::log_warning("site: " + err + "; loading the site models instead");
  }
  // The meshes that collide, as loaded (before the drawing's cells are
  // added), get their colliders together at the end: all trees side by side.
  std::vector<eng::MeshInstance3D*> solid;
  for (const std::string& entry : eng::ContentRoot::list_dir(SITE_DIR)) {
    if (!ends_with(entry, ".glb")) continue;
    std::string err;
    auto model = eng::instance_gltf(std::string(SITE_DIR) + entry, &err);
    if (!model) {
      eng::log_warning("site: " + err);
      continue;
    }
    eng::Node* root = world->add_child(std::move(model));
    _solid_meshes(root, solid);
    _site_drawing(root);
  }
  eng::StaticBody3D::create_trimesh_children(solid);
}

void Main::_place_instances() {
  // The index is static and outlives a scene, so it is emptied before the layout is read; a failed
  // read would otherwise leave the roofs of the previous load.
  _roofed.clear();
  auto doc = read_layout(LAYOUT);
  if (!doc) return;
  _index_roofs(member(*doc, "roofed"));

  const auto& bodies = member(*doc, "column_bodies");
  if (bodies.is_array())
    for (const auto& r : bodies) {
      if (!r.is_array() || r.size() < 4 || !r[0].is_number() || !r[1].is_number() || !r[2].is_number() ||
          !r[3].is_number())
        continue;
      auto* b = world->add_new<eng::StaticBody3D>("ColumnBody");
      // A row is x, y, foot height and radius. The 1.5 is half the cylinder's height of 3, so a
      // foot at 14.61 puts the centre at 16.11.
      b->set_position(site::site_to_scene(r[0].get<double>(), r[1].get<double>(), r[2].get<double>() + 1.5));
      b->add_new<eng::CollisionShape3D>("shape", std::make_shared<eng::CylinderShape3D>(r[3].get<float>(), 3.0f));
    }

  const auto& instances = member(*doc, "instances");
  if (!instances.is_object()) {
    eng::log_warning(std::string("site: ") + LAYOUT + ": no \"instances\" map; no kit pieces placed");
    return;
  }
  const bool noveg = _has("--noveg");
  // One shape serves the bodies of the "column_" keys; its height of 6 is why they are raised by 3
  // below.
  const auto column = std::make_shared<eng::CylinderShape3D>(0.85f, 6.0f);
  for (const auto& [key, rows] : instances.items()) {
    const std::string path = std::string(KIT_DIR) + key + ".glb";
    // This check also covers the "column_" keys, so a column without its kit file gets no bodies,
    // although the file is not loaded for them.
    if (!eng::ContentRoot::exists(path)) {
      eng::log_warning("site: missing kit asset " + path);
      continue;
    }
    std::vector<eng::Transform3D> xs;
    if (rows.is_array())
      for (const auto& row : rows) {
        eng::Transform3D t;
        if (site::row_transform(row, t)) xs.push_back(t);
      }
    if (key.rfind("column_", 0) == 0) {
      // The columns themselves are part of the site models: only their
      // bodies stand here.
      for (const auto& t : xs) {
        auto* b = world->add_new<eng::StaticBody3D>("ColumnBody");
        b->set_position(t.origin + glm::vec3(0.0f, 3.0f, 0.0f));
        b->add_new<eng::CollisionShape3D>("shape", column);
      }
      continue;
    }
    if (key.rfind("veg_", 0) == 0 && noveg) continue;
    if (xs.empty()) continue;
    std::string err;
    auto model = eng::load_gltf(path, &err);
    if (!model) {
      eng::log_warning("site: " + err);
      continue;
    }
    // A temporary copy, read for its meshes and their placement and destroyed at the end of this
    // key's pass; the batches are what enter the world.
    std::unique_ptr<eng::Node3D> tmpl = model->instantiate();

    std::vector<std::pair<std::pair<int, int>, std::vector<std::size_t>>> cells;
    std::map<std::pair<int, int>, std::size_t> cell_index;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      // The map holds each cell's position in `cells`. A new cell is given the current size, which
      // is the slot it takes on the next line; a known one keeps its number. With 24 m cells, an
      // origin at x 30, z -5 falls in cell (1, -1).
      auto [it, fresh] = cell_index.try_emplace(chunk_of(xs[i].origin), cells.size());
      if (fresh) cells.push_back({it->first, {}});
      cells[it->second].second.push_back(i);
    }
    const float range = vis_end(key);
    const bool shadow = casts_shadow(key);
    // Makes one batch per mesh and cell, so a piece with 2 meshes spread over 5 cells gives 10
    // batches.
    for (auto* m : tmpl->find_children_of<eng::MeshInstance3D>()) {
      if (!m->mesh()) continue;
      const eng::Transform3D local = site::local_xform(m, tmpl.get());
      for (const auto& [cell, members] : cells) {
        char name[256];
        std::snprintf(name, sizeof name, "%s_%s_%d_%d", key.c_str(), m->name().c_str(), cell.first, cell.second);
        auto* mmi = world->add_new<eng::MultiMeshInstance3D>(name);
        auto mm = std::make_shared<eng::MultiMesh>();
        mm->mesh = m->mesh();
        mm->set_instance_count(members.size());
        // The mesh's place within the piece applies first, then the instance's place in the scene;
        // swapping the factors would misplace meshes that are offset inside their piece.
        for (std::size_t k = 0; k < members.size(); ++k) mm->set_transform(k, xs[members[k]] * local);
        mmi->multimesh = mm;
        mmi->visibility_range_end = range;
        mmi->visibility_fade = false;
        mmi->cast_shadow = shadow ? eng::ShadowCasting::On : eng::ShadowCasting::Off;
      }
    }
  }
}

void Main::_site_bounds() {
  // The walkable world is what the site's models span; a player below their
  // lowest point has fallen out of it.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (auto* m : world->find_children_of<eng::MeshInstance3D>()) {
    if (!m->mesh()) continue;
    eng::Aabb b = m->aabb().transformed(m->global_transform());
    lo = glm::min(lo, b.position);
    hi = glm::max(hi, b.end());
  }
  const glm::vec3 start = player->position();
  // The limits start inverted, so this holds only when no mesh was merged.
  if (lo.x > hi.x) {
    // No site at all: the visitor stays where it starts.
    lo = start - glm::vec3(1000.0f, 0.01f, 1000.0f);
    hi = start + glm::vec3(1000.0f, 0.0f, 1000.0f);
  } else {
    const glm::vec3 inset(1.0f, 0.0f, 1.0f);
    // The edge is drawn in by 1 m sideways, then widened again if the start lies outside it, so
    // the player never begins out of bounds. The floor is 5 m below the lower of the site and the
    // start: a site bottom at -2 with a start at 0.3 gives -7.
    lo = glm::min(lo + inset, start) - glm::vec3(0.0f, 5.0f, 0.0f);
    hi = glm::max(hi - inset, start);
  }
  player->bounds = Player::Bounds{lo, hi};
}

}  // namespace walk
