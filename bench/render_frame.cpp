// Frame cost of the renderer on a scene of 200 instance batches of 100
// copies of a 400-triangle mesh, 50 plain meshes, and a sun with four shadow
// cascades, at 1280x720.
//   BM_PrepareFrame: our own CPU time per frame (culling, sorting, state,
//     uniforms), with GL submission switched off.
//   BM_WholeFrame: the whole frame on this machine's rasteriser, finished
//     with glFinish.
//   BM_FixedCost: the same environment with only a ground plane: what sky,
//     shadows, fog, glow, occlusion and tone mapping cost at 1280x720, with
//     the edge filter off and on.
//   BM_RasterSamples: a bare million-triangle grid drawn into a target of
//     1 or 4 samples (4: resolved by a blit): what multisampling would add
//     to the scene pass, to weigh against the edge filter.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/platform/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/multi_mesh.h"
#include "engine/scene3d/world_environment.h"

namespace {

using namespace eng;

constexpr glm::ivec2 SIZE{1280, 720};

// Builds a sphere from rings bands between the poles and segs slices around the y axis. The
// vertices at the seam and the poles are repeated so that each has its own texture coordinate: 10
// rings and 20 segments give 11 x 21 = 231 vertices and 2 x 10 x 20 = 400 triangles, counting
// those that collapse at the poles.
std::shared_ptr<Mesh> sphere(float r, int rings, int segs, std::shared_ptr<Material> m) {
  SurfaceArrays a;
  for (int i = 0; i <= rings; ++i)
    for (int s = 0; s <= segs; ++s) {
      // t runs from the top pole to the bottom one and p once around. Ring 5 of 10 has t = pi / 2,
      // the equator, where the normal's y is 0.
      float t = float(M_PI) * i / rings, p = 2.0f * float(M_PI) * s / segs;
      glm::vec3 n{std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)};
      a.positions.push_back(n * r);
      a.normals.push_back(n);
      a.uv.push_back({float(s) / segs, float(i) / rings});
    }
  for (int i = 0; i < rings; ++i)
    for (int s = 0; s < segs; ++s) {
      // w is the length of a vertex row. With 20 segments the first quad gives triangles 0, 1, 21
      // and 1, 22, 21, wound to face outwards.
      std::uint32_t k = std::uint32_t(i * (segs + 1) + s), w = std::uint32_t(segs + 1);
      a.indices.insert(a.indices.end(), {k, k + 1, k + w, k + 1, k + w + 1, k + w});
    }
  auto mesh = std::make_shared<Mesh>();
  mesh->add_surface(std::move(a), std::move(m));
  return mesh;
}

// Holds a headless context, a renderer and a scene that can be drawn again and again. Members are
// destroyed in reverse order, so the tree goes before the renderer and the renderer before the
// context it was created on; keep the declarations in this order.
struct Bench {
  std::unique_ptr<GlContext> ctx;
  std::unique_ptr<Renderer> renderer;
  SceneTree tree;
  std::shared_ptr<Environment> env;
  // Becomes true at the very end of the constructor. The benchmarks test it first and skip their
  // run if setup stopped early.
  bool ok = false;

  // With scene false, the sphere batches and single spheres are left out, while the sky, sun,
  // ground and camera stay.
  explicit Bench(bool scene = true) {
    std::string err;
    ctx = create_headless_context(SIZE, false, &err);
    if (ctx) renderer = Renderer::create(RendererTier::Desktop, false, &err);
    if (!renderer) {
      std::fprintf(stderr, "no renderer: %s\n", err.c_str());
      return;
    }
    auto root = std::make_unique<Node3D>();
    // Taken before the tree assumes ownership, because root is empty after the move.
    Node3D* r = root.get();
    tree.set_root(std::move(root));
    auto* we = r->add_new<WorldEnvironment>();
    auto env = std::make_shared<Environment>();
    env->background = Environment::Background::Sky;
    env->sky = std::make_shared<PhysicalSkyMaterial>();
    env->ambient_source = Environment::AmbientSource::Sky;
    env->tonemap = Environment::ToneMapper::Filmic;
    env->fog_enabled = true;
    env->fog_density = 0.001f;
    env->glow_enabled = true;
    we->environment = env;
    // The local variable hides the member of the same name, hence this->. Keeping the pointer lets
    // BM_FixedCost switch the edge filter later.
    this->env = env;
    auto* sun = r->add_new<DirectionalLight3D>();
    sun->shadow_enabled = true;
    sun->shadow_cascades = 4;
    sun->shadow_blend_splits = true;
    sun->shadow_max_distance = 300.0f;
    sun->set_transform(Transform3D::looking_at({40, 80, 30}, {0, 0, 0}));
    auto mat = std::make_shared<StandardMaterial>();
    mat->albedo = {0.7f, 0.6f, 0.5f, 1.0f};
    auto mesh = sphere(0.8f, 10, 20, mat);  // 400 triangles
    // The batches carry a colour per copy, so they get their own material with vertex colour on.
    // The plain spheres and the ground keep the unchanged one.
    auto tinted = std::make_shared<StandardMaterial>(*mat);
    tinted->vertex_color_as_albedo = true;
    auto batch_mesh = sphere(0.8f, 10, 20, tinted);
    auto ground = r->add_new<MeshInstance3D>();
    {
      SurfaceArrays a;
      a.positions = {{-500, 0, -500}, {500, 0, -500}, {500, 0, 500}, {-500, 0, 500}};
      a.normals.assign(4, {0, 1, 0});
      // Both triangles run counter-clockwise seen from above, in agreement with the upward
      // normals.
      a.indices = {0, 2, 1, 0, 3, 2};
      auto gm = std::make_shared<Mesh>();
      gm->add_surface(std::move(a), mat);
      ground->set_mesh(gm);
    }
    // 200 batches in a 20 x 10 grid of 20 m cells, 100 copies each.
    for (int b = 0; b < (scene ? 200 : 0); ++b) {
      auto mm = std::make_shared<MultiMesh>();
      mm->mesh = batch_mesh;
      mm->use_colors = true;
      // The count comes first because the calls below address copies by index.
      mm->set_instance_count(100);
      // Batch 0 starts at (-200, -20) and batch 199 at (180, -200). Copies stand 2 m apart and
      // span 18 m, so neighbouring batches do not overlap. Their height of 0.8 equals the radius,
      // which rests them on the ground.
      float cx = -200.0f + (b % 20) * 20.0f, cz = -20.0f - (b / 20) * 20.0f;
      for (int i = 0; i < 100; ++i) {
        mm->set_transform(std::size_t(i), Transform3D::translated({cx + (i % 10) * 2.0f, 0.8f, cz - (i / 10) * 2.0f}));
        // Red runs from 0.3 to 0.93 and blue from 0.9 down to 0.18, so the colours stay within 0
        // to 1.
        mm->set_color(std::size_t(i), {0.3f + 0.07f * (i % 10), 0.5f, 0.9f - 0.08f * (i / 10), 1.0f});
      }
      auto* node = r->add_new<MultiMeshInstance3D>();
      node->multimesh = mm;
    }
    // These share one mesh but are separate nodes, in contrast to the batches above.
    for (int i = 0; i < (scene ? 50 : 0); ++i) {
      auto* m = r->add_new<MeshInstance3D>();
      m->set_mesh(mesh);
      m->set_position({-60.0f + (i % 10) * 12.0f, 1.5f, 10.0f - (i / 10) * 12.0f});
    }
    auto* cam = r->add_new<Camera3D>();
    cam->fov = 60.0f;
    cam->near = 0.5f;
    cam->far = 2000.0f;
    cam->set_transform(Transform3D::looking_at({0, 40, 60}, {0, 0, -60}));
    cam->make_current();
    // First frame uploads everything.
    renderer->render_frame(tree, SIZE, ctx->target_framebuffer(), {});
    // Waits for the first frame to complete, so that its uploads are not charged to a timed one.
    glFinish();
    ok = true;
  }
};

// Built on first use and shared by BM_PrepareFrame and BM_WholeFrame, so a setting changed by one
// has to be put back for the other.
Bench& bench() {
  static Bench b;
  return b;
}

Bench& empty_bench() {
  static Bench b(false);
  return b;
}

// Copies the renderer's statistics into the counters after the timed loop. For comparison, the
// full scene holds 200 x 100 x 400 + 50 x 400 + 2 = 8,020,002 triangles before any culling.
void report(benchmark::State& state, Bench& b) {
  const FrameStats& s = b.renderer->stats();
  state.counters["draws"] = double(s.draw_calls);
  state.counters["shadow_draws"] = double(s.shadow_draw_calls);
  state.counters["ktris"] = double(s.primitives) / 1000.0;
  state.counters["shadow_ktris"] = double(s.shadow_primitives) / 1000.0;
  state.counters["objects"] = double(s.objects_drawn);
}

void BM_PrepareFrame(benchmark::State& state) {
  Bench& b = bench();
  if (!b.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  b.renderer->set_submission_enabled(false);
  for (auto _ : state) b.renderer->render_frame(b.tree, SIZE, b.ctx->target_framebuffer(), {});
  report(state, b);
  // The bench is shared, and BM_WholeFrame needs submission on.
  b.renderer->set_submission_enabled(true);
}
// Process CPU time includes work done on other threads, which the main thread's clock alone would
// miss.
BENCHMARK(BM_PrepareFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WholeFrame(benchmark::State& state) {
  Bench& b = bench();
  if (!b.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  for (auto _ : state) {
    b.renderer->render_frame(b.tree, SIZE, b.ctx->target_framebuffer(), {});
    // Blocks until the drawing is done; otherwise the loop could time little more than the issuing
    // of commands.
    glFinish();
  }
  report(state, b);
}
// Wall-clock time decides the iteration count, since the thread may spend much of a frame waiting
// in glFinish.
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FixedCost(benchmark::State& state) {
  Bench& b = empty_bench();
  if (!b.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  // Argument: the edge filter off (0) or on (1), to show what it costs.
  b.env->fxaa_enabled = state.range(0) != 0;
  for (auto _ : state) {
    b.renderer->render_frame(b.tree, SIZE, b.ctx->target_framebuffer(), {});
    glFinish();
  }
  report(state, b);
}
BENCHMARK(BM_FixedCost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Draws with plain GL calls and takes just the context from the empty bench, so that no sky,
// shadow or tone mapping cost enters the figures.
void BM_RasterSamples(benchmark::State& state) {
  Bench& b = empty_bench();
  if (!b.ok) {
    state.SkipWithError("no GL context");
    return;
  }
  const int samples = int(state.range(0));
  // A 1000 x 500 grid of cells, two triangles each, across the view.
  std::vector<float> verts;
  const int nx = 1000, ny = 500;
  verts.reserve(std::size_t(nx) * ny * 12);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      float x0 = -1.0f + 2.0f * i / nx, x1 = -1.0f + 2.0f * (i + 1) / nx;
      float y0 = -1.0f + 2.0f * j / ny, y1 = -1.0f + 2.0f * (j + 1) / ny;
      // Depth stays within -0.5 to 0.5 and w is 1 in the shader, so no triangle is clipped and the
      // grid fills the whole target.
      float z = 0.5f * std::sin(0.05f * float(i)) * std::cos(0.07f * float(j));
      // Six vertices a cell without an index buffer: 500,000 cells make 3,000,000 vertices, or one
      // million triangles.
      verts.insert(verts.end(), {x0, y0, z, x1, y0, z, x1, y1, z, x0, y0, z, x1, y1, z, x0, y1, z});
    }
  GLuint vao, vbo;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  auto compile = [](GLenum type, const char* src) {
    GLuint sh = glCreateShader(type);
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    return sh;
  };
  GLuint prog = glCreateProgram();
  glAttachShader(prog, compile(GL_VERTEX_SHADER,
                               "#version 330 core\nlayout(location=0) in vec3 p;\nout float h;\n"
                               "void main(){h=p.z;gl_Position=vec4(p,1.0);}\n"));
  glAttachShader(prog, compile(GL_FRAGMENT_SHADER,
                               "#version 330 core\nin float h;\nout vec4 c;\nvoid main(){c=vec4(h*0.5+0.5,0.4,0.3,1.0);}\n"));
  glLinkProgram(prog);
  // Creates a framebuffer with a colour and a depth renderbuffer and leaves it bound. A count of 1
  // is passed on as 0 samples, which GL defines as ordinary single-sampled storage.
  auto target = [](int n, GLuint* fbo, GLuint rb[2]) {
    glGenFramebuffers(1, fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n > 1 ? n : 0, GL_RGBA16F, SIZE.x, SIZE.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n > 1 ? n : 0, GL_DEPTH_COMPONENT24, SIZE.x, SIZE.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
  };
  GLuint ms_fbo, ms_rb[2], one_fbo, one_rb[2];
  target(samples, &ms_fbo, ms_rb);
  target(1, &one_fbo, one_rb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) state.SkipWithError("incomplete target");
  glViewport(0, 0, SIZE.x, SIZE.y);
  glEnable(GL_DEPTH_TEST);
  glUseProgram(prog);
  for (auto _ : state) {
    glBindFramebuffer(GL_FRAMEBUFFER, ms_fbo);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size() / 3));
    // With one sample the image is already single-sampled, so the blit and its cost belong to the
    // multisampled case alone.
    if (samples > 1) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, ms_fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, one_fbo);
      // Resolves the samples into one_fbo. GL requires both rectangles to have the same size when
      // the source is multisampled.
      glBlitFramebuffer(0, 0, SIZE.x, SIZE.y, 0, 0, SIZE.x, SIZE.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glFinish();
  }
  // Nine floats make a triangle, so 9,000,000 floats are reported as 1000.
  state.counters["ktris"] = double(verts.size() / 9) / 1000.0;
  // The context outlives this function and the function can run again, so its objects are deleted
  // and the depth test, program and vertex array bindings go back to their defaults.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &ms_fbo);
  glDeleteFramebuffers(1, &one_fbo);
  glDeleteRenderbuffers(2, ms_rb);
  glDeleteRenderbuffers(2, one_rb);
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
  // The program is still current here, so GL only marks it for deletion and frees it once
  // glUseProgram(0) releases it.
  glDeleteProgram(prog);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(0);
  glBindVertexArray(0);
}
BENCHMARK(BM_RasterSamples)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
