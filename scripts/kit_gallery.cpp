/*
 * Builds the gallery in ready(): sky and sun, a row of kit models with colliders and labels, then
 * a floor wide enough for the row. World and player are settled first, because what is built hangs
 * under world and the player is placed near the end. A running x lays out the row, and each loaded
 * model moves it on. The built nodes are owned by the tree; the member pointers only refer to
 * them.
 */
#include "scripts/kit_gallery.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/io/content_root.h"
#include "engine/mesh/box_mesh.h"
#include "engine/physics/collision_shape_3d.h"
#include "engine/physics/shape_3d.h"
#include "engine/physics/static_body_3d.h"
#include "engine/resource/material_file.h"
#include "engine/scene/class_registry.h"
#include "engine/scene3d/environment.h"
#include "engine/scene3d/label_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/sky.h"
#include "engine/scene3d/world_environment.h"
#include "scripts/gallery_row.h"
#include "scripts/player.h"
#include "scripts/shot.h"

namespace gallery {

ENG_REGISTER_NODE_CLASS("scripts/kit_gallery", KitGallery);

KitGallery::KitGallery() : eng::Node3D("KitGallery") {}
KitGallery::~KitGallery() = default;

void KitGallery::ready() {
  world = dynamic_cast<eng::Node3D*>(find_child("World", false));
  if (!world) world = add_new<eng::Node3D>("World");
  player = walk::Player::ensure_in(*this);
  _build_environment();
  // The row is built first, since its end decides how far east the floor reaches.
  _build_floor(_build_row());
  player->set_yaw(0.0);  // facing scene -z, toward the row
  player->place(PLAYER_START);
  walk::Shot::maybe_take(*this, "gallery");
}

void KitGallery::_build_environment() {
  auto sky = std::make_shared<eng::ProceduralSkyMaterial>();
  sky->sky_top_color = {0.22f, 0.42f, 0.72f};
  sky->sky_horizon_color = {0.72f, 0.74f, 0.76f};
  sky->ground_horizon_color = {0.72f, 0.68f, 0.6f};
  auto env = std::make_shared<eng::Environment>();
  env->background = eng::Environment::Background::Sky;
  env->sky = sky;
  env->ambient_source = eng::Environment::AmbientSource::Sky;
  env->ambient_sky_contribution = 0.55f;
  env->ambient_color = {0.78f, 0.72f, 0.64f};
  env->ambient_energy = 0.6f;
  env->tonemap = eng::Environment::ToneMapper::AgX;
  env->ssao_enabled = true;
  world->add_new<eng::WorldEnvironment>("WorldEnvironment")->environment = env;

  // 35 degrees down, toward +x and +z: along about (0.709, -0.574, 0.410).
  sun = world->add_new<eng::DirectionalLight3D>("Sun");
  // The right factor acts first: the light's own -z is pitched 35 degrees down to (0, -0.574,
  // -0.819), then the turn of -120 degrees about y carries it to (0.709, -0.574, 0.410). Swapping
  // the factors would give another direction.
  sun->set_transform(eng::Transform3D::rotated({0, 1, 0}, glm::radians(-120.0f)) *
                     eng::Transform3D::rotated({1, 0, 0}, glm::radians(-35.0f)));
  sun->energy = 2.2f;
  sun->color = {1.0f, 0.93f, 0.82f};
  sun->shadow_enabled = true;
  sun->shadow_max_distance = 250.0f;
}

void KitGallery::_build_floor(float row_end) {
  // A copy, so that the shared floor material stays as it is elsewhere.
  std::string err;
  std::shared_ptr<eng::Material> mat;
  if (auto shared = eng::load_material_file(FLOOR_MATERIAL, &err)) {
    mat = shared->duplicate();
  } else {
    eng::log_warning("gallery: " + err + "; the floor is plain");
    mat = std::make_shared<eng::StandardMaterial>();
  }
  if (auto* s = dynamic_cast<eng::StandardMaterial*>(mat.get())) {
    s->world_triplanar = true;
    s->uv_scale = glm::vec3(1.0f / 3.0f);  // the texture repeats every 3 m
  }
  // Only the east edge moves. A row_end of 350 gives east = 450 and west = -200, so the box is 650
  // wide with its centre at x = 125. It is 1 m thick and centred at y = -0.5, which puts its top
  // at y = 0.
  const float west = -0.5f * FLOOR_SIZE, east = std::max(0.5f * FLOOR_SIZE, row_end + FLOOR_MARGIN);
  const glm::vec3 size{east - west, 1.0f, FLOOR_SIZE};
  auto* body = world->add_new<eng::StaticBody3D>("Floor");
  body->set_position({0.5f * (west + east), -0.5f, 0.0f});
  floor = body;
  body->add_new<eng::MeshInstance3D>("FloorMesh")->set_mesh(eng::make_box_mesh(size, mat));
  body->add_new<eng::CollisionShape3D>("FloorShape", std::make_shared<eng::BoxShape3D>(size));
}

float KitGallery::_build_row() {
  float x = 0.0f;
  for (const std::string& file : model_names(eng::ContentRoot::list_dir(KIT_DIR))) {
    std::string err;
    auto copy = eng::instance_gltf(std::string(KIT_DIR) + file, &err);
    if (!copy) {
      eng::log_warning("gallery: " + err);
      // A file that fails to load leaves x alone, so the row has no hole for it.
      continue;
    }
    // Taken before the move below, which leaves copy empty; world owns the model from then on.
    eng::Node3D* model = copy.get();
    world->add_child(std::move(copy));
    const std::optional<eng::Aabb> box = tree_box(*model);
    const RowPlace at = place_in_row(x, box, GAP);
    model->set_position(at.origin);

    // The list is complete before any collider is created, so the nodes added in the loop do not
    // disturb the search. The model's root can be a mesh itself and is put in separately.
    std::vector<eng::MeshInstance3D*> meshes = model->find_children_of<eng::MeshInstance3D>();
    if (auto* self = dynamic_cast<eng::MeshInstance3D*>(model)) meshes.insert(meshes.begin(), self);
    for (auto* m : meshes)
      if (m->mesh() && m->mesh()->triangle_count() < COLLIDER_TRIANGLES_MAX) eng::StaticBody3D::create_trimesh_child(*m);

    auto* label = world->add_new<eng::Label3D>("Label_" + file);
    // Drops ".glb". model_names lets only names with that ending through, so the subtraction
    // cannot wrap.
    label->text = file.substr(0, file.size() - 4);
    label->font_size = 64;
    label->pixel_size = 0.01f;
    label->outline_size = 12;
    // The model's origin stays at z = 0, so the box's z end needs no shift. The label stands 1.2 m
    // beyond it on the +z side, where the player starts.
    label->set_position({at.origin.x, 0.4f, (box ? box->end().z : 0.0f) + 1.2f});

    char line[512];
    std::snprintf(line, sizeof line, "[gallery] %s x=%.1f", file.c_str(), double(at.origin.x));
    eng::print_line(line);
    placed.push_back({file, model, label, box});
    x = at.next_x;
  }
  return x;
}

}  // namespace gallery
