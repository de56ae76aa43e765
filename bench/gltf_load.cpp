// Loading a glTF binary model of one million triangles (a grid with
// normals and texture coordinates, written by our own writer in setup).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/gltf/gltf_loader.h"
#include "engine/gltf/gltf_writer.h"
#include "engine/io/content_root.h"
#include "engine/scene3d/mesh_instance_3d.h"

namespace {

constexpr int kSide = 708;  // 708 x 708 quads = 1,002,528 triangles

// Writes the model on the first call and returns the directory that both benchmarks use as their
// content root. Later calls return the stored path, so the writing happens in setup, outside the
// timed loops.
const std::string& model_dir() {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / "nowruz_bench_gltf";
    std::filesystem::create_directories(d / "models");
    eng::SurfaceArrays a;
    // The bounds are inclusive because 708 quads need 709 vertices a side, 502,681 in all.
    for (int z = 0; z <= kSide; ++z)
      for (int x = 0; x <= kSide; ++x) {
        // Heights take 17 steps from 0 to 0.16 in a fixed pattern: x = 1, z = 1 gives 20 % 17 = 3,
        // so 0.03.
        a.positions.push_back({float(x), 0.01f * float((x * 7 + z * 13) % 17), float(z)});
        a.normals.push_back({0, 1, 0});
        a.uv.push_back({x / float(kSide), z / float(kSide)});
      }
    for (int z = 0; z < kSide; ++z)
      for (int x = 0; x < kSide; ++x) {
        // j is the vertex one row further in z, 709 places after i. The first quad gives triangles
        // 0, 709, 1 and 1, 709, 710.
        std::uint32_t i = std::uint32_t(z * (kSide + 1) + x), j = i + kSide + 1;
        a.indices.insert(a.indices.end(), {i, j, i + 1, i + 1, j, j + 1});
      }
    auto mat = std::make_shared<eng::StandardMaterial>();
    mat->name = "M_ground";
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->add_surface(std::move(a), mat);
    eng::Node3D root("terrain");
    root.add_new<eng::MeshInstance3D>("ground")->set_mesh(mesh);
    std::string err;
    if (!eng::write_glb(root, (d / "models/terrain.glb").string(), &err)) fprintf(stderr, "%s\n", err.c_str());
    return d.string();
  }();
  return dir;
}

void BM_LoadMillionTriangleGlb(benchmark::State& state) {
  eng::ContentRoot::set_dir(model_dir());
  std::size_t triangles = 0;
  for (auto _ : state) {
    // Without this, later iterations could be served from the cache instead of reading the file.
    eng::clear_gltf_cache();
    std::string err;
    auto m = eng::load_gltf("models/terrain.glb", &err);
    // SkipWithError does not leave the loop body, so the next line still has to allow for a null
    // model.
    if (!m) state.SkipWithError(err.c_str());
    triangles = m ? m->meshes()[0]->triangle_count() : 0;
    benchmark::DoNotOptimize(m);
  }
  state.counters["triangles"] = double(triangles);
  state.counters["file_MB"] =
      double(std::filesystem::file_size(model_dir() + "/models/terrain.glb")) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadMillionTriangleGlb)->Unit(benchmark::kMillisecond);

// Instancing a loaded model: new nodes, shared mesh.
void BM_InstantiateLoadedModel(benchmark::State& state) {
  eng::ContentRoot::set_dir(model_dir());
  std::string err;
  auto m = eng::load_gltf("models/terrain.glb", &err);
  for (auto _ : state) benchmark::DoNotOptimize(m->instantiate());
}
BENCHMARK(BM_InstantiateLoadedModel)->Unit(benchmark::kMicrosecond);

}  // namespace
