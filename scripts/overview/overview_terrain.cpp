/*
 * Loads the ground model, cuts its meshes into tiles with a collider each, and tells how high the
 * ground is at a point. load() comes first: tile() swaps the meshes for pieces and keeps their
 * shader material, which set_today() needs, and add_collider() puts the shapes into the scene.
 * ground_height() casts a ray at the physics world and raises the result to the terrace floor
 * where that is higher.
 */
#include "scripts/overview/overview_terrain.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/parallel.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/io/content_root.h"
#include "engine/physics/collision_shape_3d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_3d.h"
#include "engine/physics/static_body_3d.h"
#include "engine/render/mesh_lod.h"
#include "engine/resource/material.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/terrain_tiles.h"

namespace ov {

std::string Terrain::model_path() { return std::string(Overview::SITE_DIR) + "ov_terrain.glb"; }

void Terrain::load() {
  const std::string terrain = model_path();
  if (!eng::ContentRoot::exists(terrain)) {
    eng::log_warning("overview: missing " + terrain);
    return;
  }
  std::string err;
  auto t = eng::instance_gltf(terrain, &err);
  if (!t) {
    eng::log_warning("overview: " + err);
    return;
  }
  // The group that perf_split() hides to measure the terrain.
  t->add_to_group("perf_terrain");
  eng::Node* troot = root_.add_child(std::move(t));
  // Each tile gets its own collider: the same triangles as one collider of
  // the whole model, but small trees that are built side by side, together
  // with the tiles' levels of detail.
  std::vector<std::shared_ptr<eng::Mesh>> pieces;
  for (auto* m : troot->find_children_of<eng::MeshInstance3D>()) {
    // Set before tile(), which copies it to the tiles.
    m->cast_shadow = eng::ShadowCasting::On;
    auto tiles = tile(m, 6);
    // A mesh that cannot be tiled stays whole and still gets a collider and levels of detail.
    if (tiles.empty() && m->mesh()) tiles.push_back(m->mesh());
    pieces.insert(pieces.end(), tiles.begin(), tiles.end());
  }
  // Two jobs a tile (its collider, its levels), the largest tiles first, so
  // that no long job starts last.
  std::vector<std::size_t> order(pieces.size() * 2);
  // Job k belongs to piece k / 2; even jobs build the collider, odd ones the levels. Job 5 makes
  // the levels of piece 2.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return pieces[a / 2]->triangle_count() > pieces[b / 2]->triangle_count();
  });
  // Sized beforehand, so each collider job fills its own slot and the piece order holds whichever
  // job ends first.
  std::vector<std::shared_ptr<eng::ConcavePolygonShape3D>> shapes(pieces.size());
  eng::parallel_for(order.size(), [&](std::size_t j) {
    const std::size_t i = order[j] / 2;
    if (order[j] % 2 == 0) {
      shapes[i] = eng::ConcavePolygonShape3D::from_mesh(*pieces[i]);
    } else {
      for (auto& s : pieces[i]->surfaces) eng::make_surface_lods(s);
    }
  });
  // Nodes are added after the jobs, outside the parallel part.
  for (auto& shape : shapes) add_collider(shape);
}

std::vector<std::shared_ptr<eng::Mesh>> Terrain::tile(eng::MeshInstance3D* node, int n) {
  if (!node->mesh()) return {};
  auto tiles = split_into_tiles(*node->mesh(), n);
  if (tiles.empty()) return {};
  auto mat = node->active_material(0);
  if (auto sm = std::dynamic_pointer_cast<eng::ShaderMaterial>(mat)) material_ = sm;
  eng::Node* parent = node->parent();
  for (auto& t : tiles) {
    t->surfaces[0].material = mat;
    auto mi = std::make_unique<eng::MeshInstance3D>(t->name);
    mi->set_mesh(t);
    // Same parent and same transform, so the tiles stand exactly where the node stood.
    mi->set_transform(node->transform());
    mi->cast_shadow = node->cast_shadow;
    parent->add_child(std::move(mi));
  }
  node->queue_free();
  return tiles;
}

void Terrain::set_today(bool on) {
  if (material_) material_->set_param("today", on);
}

float Terrain::ground_height(float x, float z) {
  float h = ray_height(x, z);
  if (!floor_loaded_) {
    // Set before the attempt, so a missing or unreadable floor file is tried once, not at each
    // call.
    floor_loaded_ = true;
    const std::string ov = Overview::OV;
    if (eng::ContentRoot::exists(ov + "terrace_floor.json")) {
      std::string err;
      if (!floor_.load(ov + "terrace_floor.json", ov + "terrace_floor.bin", &err))
        eng::log_warning("overview: " + err);
    }
  }
  float f;
  // A ray height of 12.0 under a floor of 12.4 gives 12.4; off the floor grid the ray height
  // stands.
  if (floor_.height_at(x, z, &f)) h = std::max(h, f);
  return h;
}

void Terrain::add_collider(const std::shared_ptr<eng::ConcavePolygonShape3D>& shape) {
  // On a body at the root's origin: the terrain holds its meshes
  // untransformed.
  if (!shape || shape->is_empty()) return;
  auto* body = root_.add_new<eng::StaticBody3D>("TerrainBody");
  body->add_new<eng::CollisionShape3D>("TerrainShape", shape);
}

float Terrain::ray_height(float x, float z) {
  if (!physics_) physics_ = eng::PhysicsWorld::of(root_.tree());
  if (!physics_) return 0.0f;
  eng::RayHit hit = physics_->intersect_ray({x, 2000.0f, z}, {x, -200.0f, z});
  // No hit between y 2000 and -200 counts as height 0, the same as having no physics world.
  return hit ? hit.position.y : 0.0f;
}

}  // namespace ov
