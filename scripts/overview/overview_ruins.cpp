/*
 * Records which surfaces, columns and nodes differ between the festival day and today, then
 * switches between the two states. `register_ruin` and `ruin_columns` prepare the materials and
 * fill the lists without changing what the recorded meshes show; `set` then applies or takes back
 * the swaps. The lists hold plain node pointers, so the nodes must outlive their entries.
 * `register_ruin` saves the overrides it finds, so replacement materials have to be in place
 * before it, whereas column overrides are read at switching time.
 */
#include "scripts/overview/overview_ruins.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rng.h"
#include "engine/core/scene_tree.h"
#include "engine/io/content_root.h"
#include "engine/resource/texture_cache.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/multi_mesh.h"
#include "scripts/overview/cylinder_mesh.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_instances.h"
#include "scripts/overview/overview_materials.h"
#include "scripts/site_facts.h"

namespace ov {

ThenAndNow::ThenAndNow(Overview& root) : root_(root) {}
ThenAndNow::~ThenAndNow() = default;

namespace {

constexpr float CLIP_Y = 16.2f;
// Cut heights far above and far below the model, so that keeping a column whole or removing a part
// needs no separate flag next to the height.
constexpr float KEEP_WHOLE = 1000000000.0f;
constexpr float TAKE_AWAY = -1000000000.0f;
constexpr float GATE_CAPITAL_CUT = 26.46f;

std::string kind_of(const std::string& node_name) {
  auto p = node_name.rfind('_');
  return p == std::string::npos ? node_name : node_name.substr(p + 1);
}

// `albedo_tex`, `normal_tex` and `uv_scale` of a stone shader from a model's
// standard material.
void take_stone_textures(eng::ShaderMaterial& m, const std::shared_ptr<eng::Material>& from) {
  if (!from || from->kind() != eng::Material::Kind::Standard) return;
  const auto& s = static_cast<const eng::StandardMaterial&>(*from);
  if (s.albedo_texture) m.set_param("albedo_tex", s.albedo_texture);
  if (s.normal_texture) m.set_param("normal_tex", s.normal_texture);
  m.set_param("uv_scale", glm::vec2(s.uv_scale.x, s.uv_scale.y));
  m.set_param("stone_colour", SiteMaterials::limestone_srgb());
}

void set_tag_visible(eng::SceneTree* tree, const std::string& tag, bool visible) {
  if (!tree) return;
  // Goes through a copy of the group's list, so a change to the group during the loop cannot
  // invalidate the iteration.
  for (eng::Node* n : std::vector<eng::Node*>(tree->nodes_in_group(tag)))
    if (auto* n3 = dynamic_cast<eng::Node3D*>(n)) n3->set_visible(visible);
}


}  // namespace

bool ThenAndNow::column_stands(const std::string& node_name, const glm::vec2& centre, float box_centre_x) {
  if (node_name.rfind("column_gate", 0) == 0)
    return !(node_name.find("r189") != std::string::npos && centre.x > box_centre_x);
  const glm::vec2 site_point(centre.x, -centre.y);
  for (const auto& p : site::APADANA_STANDING)
    if (glm::length(glm::vec2(p[0], p[1]) - site_point) < 2.5f) return true;
  return false;
}

void ThenAndNow::register_ruin(eng::Node* root, const std::string& /*part_name*/) {
  if (!root) return;
  // One clip material per model material: every cut wall of that stone
  // shares it.
  std::map<const eng::Material*, std::shared_ptr<eng::ShaderMaterial>> clips;
  auto visit = [&](eng::Node* n) {
    auto* mi = dynamic_cast<eng::MeshInstance3D*>(n);
    if (!mi || !mi->mesh()) return true;
    const bool museum = mi->name().rfind(site::MUSEUM_NODE, 0) == 0;
    const auto& surfaces = mi->mesh()->surfaces;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
      const auto& m = surfaces[i].material;
      if (!m) continue;
      const std::string& name = m->name;
      // Comes before the tests below, so a material that the museum keeps is neither hidden nor
      // cut there, even if it is on the hide list.
      if (museum && site::listed(name, site::MUSEUM_KEEPS)) continue;
      // Hiding is tested before cutting, so a surface enters at most one of the two lists and
      // `set` does not write two overrides to it.
      if (site::listed(name, site::RUIN_HIDE)) {
        ruin_surfaces_.push_back({mi, i, mi->surface_override_material(i)});
      } else if (m->kind() == eng::Material::Kind::Standard &&
                 (name == site::CUT_WALL || (mi->name() == site::CUT_STONE_NODE && name == site::CUT_STONE))) {
        // Keyed by the material object, not by its name, so two stones with the same name but
        // different textures get separate clip materials. The map lives for one call, so sharing
        // stays within one part.
        auto& clip = clips[m.get()];
        if (!clip) {
          clip = std::make_shared<eng::ShaderMaterial>(eng::Shader::load("shaders/ov_ruin_clip"));
          clip->name = "shaders/ov_ruin_clip";
          take_stone_textures(*clip, m);
          clip->set_param("clip_y", CLIP_Y);
        }
        ruin_swaps_.push_back({mi, i, mi->surface_override_material(i), clip});
      }
    }
    return true;
  };
  visit(root);
  root->walk_descendants(visit);
}

void ThenAndNow::ruin_columns(eng::Node* root) {
  if (!root) return;
  // The fixed seed gives the same break heights on each run as long as the meshes and their
  // columns come in the same order. An extra draw, or a column that changes between standing and
  // broken, shifts the heights of those after it.
  eng::Rng rng(330);
  std::vector<eng::Transform3D> caps;
  for (auto* mi : root->find_children_of<eng::MeshInstance3D>()) {
    const std::string& name = mi->name();
    const std::string kind = kind_of(name);
    if (kind != "shaft" && kind != "capital") continue;
    if (!mi->mesh() || mi->mesh()->surfaces.empty()) continue;
    const eng::Aabb box = mi->aabb();
    const std::vector<glm::vec2> centres = SiteMaterials::column_axes(*mi);
    const bool gate = name.rfind("column_gate", 0) == 0;
    std::vector<float> cuts;
    cuts.reserve(centres.size());
    for (const auto& c : centres) {
      const bool stands = column_stands(name, c, box.center().x);
      float cut;
      if (kind == "shaft") {
        if (stands) {
          cut = KEEP_WHOLE;
        } else {
          // The stump ends 0.25 to 1.8 above the bottom of the mesh's box, and the disc is placed
          // at that same height to close the top.
          cut = box.position.y + float(rng.randf_range(0.25, 1.8));
          // The shorter side of a row's box is about one column wide, so 0.47 of it gives a radius
          // just inside the shaft: a box 30 by 2 gives 0.94.
          float r = std::min(box.size.x, box.size.z) * 0.47f;
          caps.push_back({eng::Transform3D::scaled({r, 1.0f, r}).basis, {c.x, cut, c.y}});
        }
      } else {
        // Only capitals of standing gate columns survive, cut at a fixed height. The rest go, also
        // those above shafts that still stand.
        cut = gate && stands ? GATE_CAPITAL_CUT : TAKE_AWAY;
      }
      cuts.push_back(cut);
    }
    auto m = std::make_shared<eng::ShaderMaterial>(eng::Shader::load("shaders/ov_ruin_column"));
    m->name = "shaders/ov_ruin_column";
    take_stone_textures(*m, mi->mesh()->surfaces[0].material);
    m->set_param("centres", centres);
    m->set_param("cuts", cuts);
    m->set_param("n_centres", int(std::min<std::size_t>(centres.size(), 8)));
    // The material is only recorded here. What the column wore before is not yet known and is
    // saved by `set`.
    ruin_cols_.push_back({mi, m, false, nullptr});
  }
  auto mat = std::make_shared<eng::StandardMaterial>();
  mat->name = "ov_column_cap";
  if (eng::ContentRoot::exists("assets/textures/stone_albedo.png"))
    mat->albedo_texture = eng::load_texture("assets/textures/stone_albedo.png");
  // The top of a broken drum: the limestone, a shade lighter where it broke.
  mat->albedo = SiteMaterials::limestone_linear() * glm::vec4(1.15f, 1.15f, 1.15f, 1.0f);
  mat->roughness = 1.0f;
  // One disc of radius 1 serves all stumps, because each transform in `caps` carries its own
  // radius.
  auto* discs = hidden_batch(root_, cylinder_mesh(1.0f, 1.0f, 0.08f, 20, mat), caps);
  discs->set_name("ov_column_caps");
  now_only_.push_back(discs);
}

void ThenAndNow::add_roofed_caster(eng::MeshInstance3D* node) {
  if (!node) return;
  roofed_casters_.push_back(node);
  // Takes the state of the moment, so a node added while the ruins show does not have to wait for
  // the next switch.
  node->cast_shadow = on_ ? eng::ShadowCasting::On : eng::ShadowCasting::Off;
}

void ThenAndNow::set(bool on, eng::SceneTree* tree) {
  on_ = on;
  if (!hide_mat_) {
    // Made at the first call and shared. Its shader discards each fragment, which hides a single
    // surface while the other surfaces of the mesh still show.
    hide_mat_ = std::make_shared<eng::ShaderMaterial>(eng::Shader::from_source(
        "@render unshaded shadows_disabled\n@fragment\nvoid fragment() {\n  discard;\n}\n", "overview: hiding material"));
    hide_mat_->name = "overview: hiding material";
  }
  for (auto& e : ruin_surfaces_) e.node->set_surface_override_material(e.surface, on ? hide_mat_ : e.then_mat);
  for (auto& e : ruin_swaps_)
    e.node->set_surface_override_material(e.surface, on ? std::shared_ptr<eng::Material>(e.clip_mat) : e.then_mat);
  for (auto& e : ruin_cols_) {
    std::shared_ptr<eng::Material> current = e.node->surface_override_material(0);
    if (on) {
      // The first switch on saves the override in place. On a repeated switch on, a material other
      // than the ruin one must have been set since and is saved instead; the ruin material itself
      // is not saved, or switching off would bring the ruins back.
      if (!e.saved) {
        e.then_mat = current;
        e.saved = true;
      } else if (current != e.ruin_mat) {
        e.then_mat = current;
      }
      e.node->set_surface_override_material(0, e.ruin_mat);
    } else if (e.saved) {
      e.node->set_surface_override_material(0, e.then_mat);
    }
  }
  set_tag_visible(tree, "perf_agents", !on);
  set_tag_visible(tree, "then_only", !on);
  // The site lists hold bare names; the groups in the tree carry the prefixes "key_" and "part_".
  for (const char* key : site::THEN_ONLY_KEYS) set_tag_visible(tree, std::string("key_") + key, !on);
  for (const char* part : site::THEN_ONLY_PARTS) set_tag_visible(tree, std::string("part_") + part, !on);
  for (auto* n : now_only_) n->set_visible(on);
  for (auto* m : roofed_casters_) m->cast_shadow = on ? eng::ShadowCasting::On : eng::ShadowCasting::Off;
}

}  // namespace ov
