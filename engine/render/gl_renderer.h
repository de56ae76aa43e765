#pragma once
// The OpenGL renderer (GL 3.3 core / GLES 3.0). Internal to engine/render:
// the rest of the program uses the Renderer interface.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/transform3d.h"
#include "engine/render/culling.h"
#include "engine/render/gl_device.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_builder.h"
#include "engine/render/shadow_cascades.h"
#include "engine/resource/material.h"

namespace eng {

class Camera3D;
class DirectionalLight3D;
class OmniLight3D;
class Environment;
class CameraAttributes;
class WorldEnvironment;
class FogVolume;
class Label3D;
class MeshInstance3D;
class MultiMeshInstance3D;
class Node;

namespace render_detail {

// std140 mirror of FrameData in shader_builder.cpp.
struct FrameUbo {
  glm::mat4 view, proj, view_proj, inv_view_proj;
  glm::vec4 camera, ambient, env, counts;
  glm::vec4 dir_color[4], dir_dir[4];
  glm::vec4 omni_pos[8], omni_color[8];
  glm::mat4 shadow_mat[8];
  glm::vec4 shadow_split[2], shadow_param[2], shadow_texel[2], shadow_atlas[2];
  glm::vec4 interior_lo[4], interior_hi[4], opening[12], opening_in[12], interior_counts;
};

struct ProgramVariant {
  GLuint id = 0;
  std::vector<GLint> param_loc;
  std::vector<GLint> global_loc;
  GLint fade_loc = -1;
  std::uint64_t globals_frame = 0;
};

struct ShaderEntry {
  std::uint32_t id = 0;
  std::string name;
  ShaderFile file;
  ProgramVariant main, shadow;  // main: for the default LightSet
  // Its shadow pass moves or cuts with time or the camera (TIME, @global
  // values): its shadows change from frame to frame.
  bool animated = false;
  // Main-pass programs by light set (LightSet::key), compiled when a frame
  // first needs them.
  std::map<int, ProgramVariant> lit;
  bool failed = false;
};

// One object the scene draws: a mesh node or an instance batch.
struct ObjectRec {
  MeshInstance3D* mesh_node = nullptr;
  MultiMeshInstance3D* batch = nullptr;
  std::uint64_t stamp = 0, data_version = 0, mesh_version = 0;
  const void* data = nullptr;
  bool visible = false;
  glm::vec3 center{0.0f}, extent{0.0f};
  // Taken from the renderer's counter at each change seen: never the same
  // for two states, even of objects at a recycled address.
  std::uint64_t revision = 0;
};

struct DrawItem {
  std::uint64_t key = 0;
  float distance = 0.0f;
  ShaderEntry* shader = nullptr;
  const Material* material = nullptr;
  GLuint vao = 0;
  GLsizei count = 0;
  std::uintptr_t offset = 0;
  GLsizei instances = 1;
  const Transform3D* xform = nullptr;  // plain draws; null: instanced
  std::uint64_t object_revision = 0;   // ObjectRec::revision
  float fade = 1.0f;
  bool double_sided = false;
  bool transparent = false;
  bool additive = false;
  bool depth_test = true;
  bool depth_write = true;
};

struct LabelCache {
  std::string text;
  int font_size = 0, outline = 0;
  std::uint64_t generation = 0;
  std::shared_ptr<Texture> texture;
  glm::vec2 size_px{0.0f};
};

}  // namespace render_detail

class GlRenderer final : public Renderer {
 public:
  GlRenderer(RendererTier tier, bool gles);
  ~GlRenderer() override;
  bool init(std::string* error);

  RendererTier tier() const override { return tier_; }
  void render_frame(SceneTree& tree, glm::ivec2 size, unsigned target_fbo,
                    const std::vector<const CanvasDrawList*>& canvas) override;
  std::shared_ptr<Image> capture_frame(std::string* error = nullptr) override;
  const FrameStats& stats() const override { return stats_; }
  void set_global(const std::string& name, ShaderGlobal value) override { globals_[name] = value; }
  const ShaderGlobal* global(const std::string& name) const override {
    auto it = globals_.find(name);
    return it == globals_.end() ? nullptr : &it->second;
  }
  void set_submission_enabled(bool on) override { dev_.submit = on; }
  void set_fixed_time_step(double seconds) override { fixed_step_ = seconds; }
  void set_pass_timing(bool on) override { pass_timing_ = on; }
  void request_depth_probe(std::vector<glm::vec3> points, float margin) override;
  bool take_depth_probe(std::vector<std::uint8_t>* hidden) override;

 private:
  using ShaderEntry = render_detail::ShaderEntry;
  using ProgramVariant = render_detail::ProgramVariant;
  using DrawItem = render_detail::DrawItem;
  using ObjectRec = render_detail::ObjectRec;

  // --- scene ---
  void refresh_scene(SceneTree& tree);
  void update_objects();
  void gather_lights();
  void build_draws(const Frustum& f, bool shadow_pass, std::vector<DrawItem>& out, bool count_stats);
  void emit_object(const ObjectRec& o, bool shadow_pass, std::vector<DrawItem>& out);
  void submit(std::vector<DrawItem>& items, bool shadow_pass);

  // --- materials and programs ---
  ShaderEntry* entry_for(const Material* m);
  ShaderEntry* compile_entry(const std::string& text, const std::string& name, bool report);
  bool link_variant(ShaderEntry& e, ShaderPass pass, ProgramVariant& v, std::string* log,
                    const LightSet& lights = {});
  ProgramVariant& lit_variant(ShaderEntry& e);
  int light_key_ = LightSet{}.key();  // this frame's light set
  void bind_material(ShaderEntry& e, ProgramVariant& v, const Material* m);
  void check_params(ShaderEntry& e, const ShaderMaterial& m);
  GLuint texture_or_default(const std::shared_ptr<Texture>& t, const std::string& fallback);

  // --- passes (gl_renderer_passes.cpp) ---
  bool ensure_targets(glm::ivec2 size);
  void render_shadows();
  void update_sky_cube();
  void draw_sky_background();
  void run_post(float delta);
  void draw_labels();
  void run_depth_probe();  // gl_depth_probe.cpp
  void draw_canvas(const std::vector<const CanvasDrawList*>& canvas, glm::ivec2 size);
  void present(unsigned target_fbo, glm::ivec2 size);
  std::uint64_t frame_cpu0_ = 0;
  GLuint builtin_program(const std::string& key, const char* vs, const std::string& fs_defines, const char* fs);
  void fullscreen();
  void set_sky_uniforms(GLuint p);

  RendererTier tier_;
  gl::Device dev_;
  FrameStats stats_;
  std::map<std::string, ShaderGlobal> globals_;

  // Scene cache, valid while the tree's structure version holds.
  SceneTree* tree_ = nullptr;
  std::uint64_t structure_version_ = 0;
  std::vector<ObjectRec> objects_;
  std::vector<Camera3D*> cameras_;
  std::vector<DirectionalLight3D*> dir_lights_;
  std::vector<OmniLight3D*> omni_lights_;
  std::vector<WorldEnvironment*> world_envs_;
  std::vector<FogVolume*> fog_volumes_;
  std::vector<Label3D*> labels_;
  std::unordered_map<const Label3D*, render_detail::LabelCache> label_cache_;
  std::vector<glm::vec3> centers_, extents_;
  std::vector<std::uint8_t> visible_;

  // Frame state.
  Camera3D* camera_ = nullptr;
  Environment* env_ = nullptr;
  CameraAttributes* cam_attr_ = nullptr;
  glm::ivec2 size_{0, 0};
  glm::mat4 view_{1.0f}, proj_{1.0f}, view_proj_{1.0f};
  glm::vec3 cam_pos_{0.0f};
  float ppm_ = 1.0f;  // pixels per metre at one metre
  float shadow_texel_ = 0.0f;  // while building a cascade: metres per shadow texel
  int shadow_cascade_ = 0;     // while building a cascade: its index
  // While building a cascade: the slice of the view it shades, the light's
  // direction of travel, the sine of its elevation and how far casters reach.
  const Frustum* shadow_receivers_ = nullptr;
  glm::vec3 shadow_light_dir_{0.0f, -1.0f, 0.0f};
  float shadow_sin_elevation_ = 1.0f, shadow_reach_ = 0.0f;
  float aspect_ = 1.0f;
  std::uint64_t frame_ = 0;
  bool targets_ok_ = false;  // the render targets of the current size are complete
  render_detail::FrameUbo ubo_{};
  GLuint ubo_buf_ = 0;
  DirectionalLight3D* sky_sun_ = nullptr;
  struct ShadowLight {
    DirectionalLight3D* light = nullptr;
    int cascades = 0;
    ShadowCascade c[4];
  };
  ShadowLight shadow_lights_[2];
  int shadow_count_ = 0;
  // What each shadow map tile holds: the signature of the draws that made
  // it. A tile whose draws are the same again, none of them animated, is
  // kept rather than drawn again (a still view, or a still light over a
  // static far cascade).
  struct ShadowTile {
    bool valid = false;
    std::uint64_t signature = 0;
  };
  ShadowTile shadow_tiles_[2][4];
  std::uint64_t object_revisions_ = 0;
  std::uint64_t shadow_signature(const glm::mat4& view_proj, const std::vector<DrawItem>& items, bool* animated);
  std::vector<DrawItem> draws_, transparent_, shadow_draws_;

  // Programs.
  std::unordered_map<std::string, std::unique_ptr<ShaderEntry>> entries_by_text_;
  struct ShaderSlot {
    std::weak_ptr<Shader> shader;  // an address can be reused once its shader is gone
    std::uint64_t version = 0;
    ShaderEntry* entry = nullptr;
  };
  std::unordered_map<const Shader*, ShaderSlot> entries_by_shader_;
  std::unordered_map<std::uint32_t, ShaderEntry*> standard_entries_;
  ShaderEntry* fallback_ = nullptr;
  std::uint32_t next_entry_id_ = 1;
  std::unordered_set<std::string> warned_;
  std::unordered_map<const void*, std::uint32_t> ids_;
  std::uint32_t id_of(const void* p);
  std::shared_ptr<StandardMaterial> default_material_;
  std::unordered_map<std::string, GLuint> builtin_programs_;
  std::shared_ptr<Texture> white_, black_, normal_;

  // Targets and GL objects.
  gl::RenderTarget hdr_, resolved_, final_, ldr_, ao_, lum_, adapted_[2], shadow_atlas_[2];
  // The depth probe: points asked for, their answer, and its one-row target.
  std::vector<glm::vec3> probe_points_;
  float probe_margin_ = 0.0f;
  std::vector<std::uint8_t> probe_hidden_;
  bool probe_answered_ = false;
  gl::RenderTarget probe_target_;
  std::vector<std::unique_ptr<gl::RenderTarget>> glow_down_, glow_up_;
  int adapt_index_ = 0;
  bool adapt_valid_ = false;
  GLuint empty_vao_ = 0;
  GLuint sky_cube_ = 0;
  GLuint sky_fbo_ = 0;
  int sky_size_ = 32;
  int sky_mips_ = 5;
  std::uint64_t sky_hash_ = 0;
  GLuint label_vao_ = 0, label_vbo_ = 0;
  GLuint canvas_vao_ = 0, canvas_vbo_ = 0, canvas_ibo_ = 0;
  std::uint64_t last_frame_usec_ = 0;
  double fps_accum_ = 0.0;
  int fps_frames_ = 0;
  double time_ = 0.0;
  double fixed_step_ = 0.0;
  // Pass accounting: the pass that runs now begins at these marks.
  bool pass_timing_ = false;
  std::uint64_t pass_usec_ = 0, pass_draws_ = 0, pass_prims_ = 0;
  void begin_passes();
  void end_pass(RenderPass p);
};

}  // namespace eng
