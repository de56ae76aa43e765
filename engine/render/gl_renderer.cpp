/*
 * Draws one frame of a scene tree through OpenGL. render_frame() is the spine: it picks camera and
 * environment, refreshes object bounds and lights, fills ubo_, then runs shadows, opaque, sky,
 * transparent, post, labels and interface before present() copies the picture out. Visible objects
 * become DrawItem records in build_draws() and emit_object(), are sorted by key, and go to GL in
 * submit(). Materials resolve to a ShaderEntry, whose lit variants are linked on demand for the
 * frame's light set. Direct GL calls that change cached state must be followed by
 * dev_.invalidate().
 */
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/mesh_lod.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/label_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/multi_mesh.h"
#include "engine/scene3d/world_environment.h"

namespace eng {

using namespace render_detail;

namespace {

// Casters smaller than this many shadow texels stay out of every cascade
// but the first.
constexpr float FAR_CASCADE_CASTER_TEXELS = 3.0f;
// How far below its own box a caster's shadow may fall (a terrace's edge
// over the plain), metres.
constexpr float SHADOW_DROP = 40.0f;

// Drawn in place of a material whose shader is absent or does not compile; unshaded, so one
// program serves whatever lights there are.
const char* FALLBACK_SHADER =
    "@render unshaded\n@fragment\nvoid fragment() {\n  ALBEDO = vec3(1.0, 0.0, 1.0);\n}\n";

std::shared_ptr<Texture> solid_texture(glm::vec4 c, bool srgb) {
  auto img = std::make_shared<Image>(1, 1, Image::Format::RGBA8);
  img->set_pixel(0, 0, c);
  auto t = Texture::from_image(img);
  t->srgb = srgb;
  t->mipmaps = false;
  return t;
}

// The standard sRGB decoding, applied per channel: 0.5 becomes about 0.214. Values above 1 follow
// the same power curve and are not clamped.
glm::vec3 srgb_to_linear(glm::vec3 c) {
  auto f = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return {f(c.r), f(c.g), f(c.b)};
}

}  // namespace

const char* render_pass_name(RenderPass p) {
  // The order must follow the RenderPass enumerators, because the value is used directly as the
  // index.
  static const char* const names[RENDER_PASS_COUNT] = {"shadow0", "shadow1", "shadow2",     "shadow3", "opaque",
                                                       "sky",     "transparent", "post", "labels",  "interface"};
  int i = int(p);
  return i >= 0 && i < RENDER_PASS_COUNT ? names[i] : "?";
}

std::unique_ptr<Renderer> Renderer::create(RendererTier tier, bool gles, std::string* error) {
  auto r = std::make_unique<GlRenderer>(tier, gles);
  // On failure the half-built renderer is destroyed here, so its destructor has to cope with
  // whatever init() had created by then.
  if (!r->init(error)) return nullptr;
  return r;
}

GlRenderer::GlRenderer(RendererTier tier, bool gles) : tier_(tier), dev_(gles) {}

GlRenderer::~GlRenderer() {
  // entries_by_text_ owns the entries; standard_entries_ and entries_by_shader_ only point into
  // it, so walking this one map deletes each program once.
  for (auto& [k, e] : entries_by_text_) {
    if (e->main.id) glDeleteProgram(e->main.id);
    if (e->shadow.id) glDeleteProgram(e->shadow.id);
    // A lit variant that failed to link holds a copy of the main program's id, which has already
    // been deleted above.
    for (auto& [key, v] : e->lit)
      if (v.id && v.id != e->main.id) glDeleteProgram(v.id);
  }
  for (auto& [k, p] : builtin_programs_) glDeleteProgram(p);
  glDeleteBuffers(1, &ubo_buf_);
  glDeleteVertexArrays(1, &empty_vao_);
  glDeleteTextures(1, &sky_cube_);
  glDeleteFramebuffers(1, &sky_fbo_);
  glDeleteVertexArrays(1, &label_vao_);
  glDeleteBuffers(1, &label_vbo_);
  glDeleteVertexArrays(1, &canvas_vao_);
  glDeleteBuffers(1, &canvas_vbo_);
  glDeleteBuffers(1, &canvas_ibo_);
}

bool GlRenderer::init(std::string* error) {
  // ES 3 filters across cube faces by itself and has no such switch.
  if (!dev_.gles()) glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  glGenBuffers(1, &ubo_buf_);
  glBindBuffer(GL_UNIFORM_BUFFER, ubo_buf_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUbo), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, ubo_buf_);
  glGenVertexArrays(1, &empty_vao_);
  white_ = solid_texture(glm::vec4(1.0f), false);
  black_ = solid_texture(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), false);
  // Encodes the tangent-space normal (0, 0, 1), so a surface without a normal map keeps its own
  // normal.
  normal_ = solid_texture(glm::vec4(0.5f, 0.5f, 1.0f, 1.0f), false);
  default_material_ = std::make_shared<StandardMaterial>();
  default_material_->albedo = glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
  // Other shaders fall back to this entry when they fail, so the renderer cannot start without it.
  fallback_ = compile_entry(FALLBACK_SHADER, "fallback", true);
  if (!fallback_ || fallback_->failed) {
    if (error) *error = "the renderer's own fallback program does not compile";
    return false;
  }
  // Constant instance attributes of plain draws.
  const float one[4] = {1, 1, 1, 1}, zero[4] = {0, 0, 0, 0};
  // Current attribute values belong to the context, not to a vertex array, so they apply wherever
  // a mesh leaves the attribute's array disabled: white colour, an upward normal, zero texture
  // coordinates.
  glVertexAttrib4fv(gl::ATTR_ICOLOR, one);
  glVertexAttrib4fv(gl::ATTR_ICUSTOM, zero);
  glVertexAttrib4fv(gl::ATTR_COLOR, one);
  const float up[4] = {0, 1, 0, 0}, tangent[4] = {1, 0, 0, 1};
  glVertexAttrib4fv(gl::ATTR_NORMAL, up);
  glVertexAttrib4fv(gl::ATTR_TANGENT, tangent);
  glVertexAttrib4fv(gl::ATTR_UV, zero);
  glVertexAttrib4fv(gl::ATTR_UV2, zero);
  last_frame_usec_ = ticks_usec();
  return true;
}

// Hands out small numbers for pointers, starting at 1, for use in sort keys. The size is read
// before the insertion, and a known pointer keeps its number until refresh_scene() clears the map.
std::uint32_t GlRenderer::id_of(const void* p) {
  auto [it, fresh] = ids_.try_emplace(p, std::uint32_t(ids_.size() + 1));
  return it->second;
}

// ---------------------------------------------------------------- scene

void GlRenderer::refresh_scene(SceneTree& tree) {
  // The lists below hold raw node pointers, so this shortcut depends on the tree raising its
  // structure version whenever nodes come or go. Changes to a node's own properties are picked up
  // by update_objects() instead.
  if (&tree == tree_ && tree.structure_version() == structure_version_) return;
  tree_ = &tree;
  structure_version_ = tree.structure_version();
  objects_.clear();
  cameras_.clear();
  dir_lights_.clear();
  omni_lights_.clear();
  world_envs_.clear();
  fog_volumes_.clear();
  labels_.clear();
  // The ids only serve sorting within a frame, so they can start afresh; this also drops pointers
  // to meshes and materials that may be gone.
  ids_.clear();
  Node* root = tree.root();
  if (!root) {
    label_cache_.clear();
    return;
  }
  std::unordered_set<const Label3D*> live_labels;
  // Sorts a node into the first type that matches; returning true keeps the walk going.
  auto visit = [&](Node* n) {
    if (auto* m = dynamic_cast<MeshInstance3D*>(n)) {
      ObjectRec r;
      r.mesh_node = m;
      objects_.push_back(r);
    } else if (auto* b = dynamic_cast<MultiMeshInstance3D*>(n)) {
      ObjectRec r;
      r.batch = b;
      objects_.push_back(r);
    } else if (auto* c = dynamic_cast<Camera3D*>(n)) {
      cameras_.push_back(c);
    } else if (auto* d = dynamic_cast<DirectionalLight3D*>(n)) {
      dir_lights_.push_back(d);
    } else if (auto* o = dynamic_cast<OmniLight3D*>(n)) {
      omni_lights_.push_back(o);
    } else if (auto* w = dynamic_cast<WorldEnvironment*>(n)) {
      world_envs_.push_back(w);
    } else if (auto* f = dynamic_cast<FogVolume*>(n)) {
      fog_volumes_.push_back(f);
    } else if (auto* l = dynamic_cast<Label3D*>(n)) {
      labels_.push_back(l);
      live_labels.insert(l);
    }
    return true;
  };
  visit(root);
  root->walk_descendants(visit);
  // Cached label data is keyed by node address, so entries of labels no longer in the tree are
  // dropped before the address can be mistaken for a live one.
  for (auto it = label_cache_.begin(); it != label_cache_.end();)
    it = live_labels.count(it->first) ? std::next(it) : label_cache_.erase(it);
}

// Recomputes bounds only for objects that changed, then copies them all into the flat arrays that
// cull_boxes() reads. Index i means the same object in objects_, centers_ and extents_.
void GlRenderer::update_objects() {
  centers_.resize(objects_.size());
  extents_.resize(objects_.size());
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    ObjectRec& o = objects_[i];
    Node3D* node = o.mesh_node ? static_cast<Node3D*>(o.mesh_node) : static_cast<Node3D*>(o.batch);
    const void* data = nullptr;
    std::uint64_t dv = 0, mv = 0;
    if (o.mesh_node) {
      data = o.mesh_node->mesh().get();
      if (data) mv = o.mesh_node->mesh()->version();
    } else if (o.batch->multimesh) {
      data = o.batch->multimesh.get();
      dv = o.batch->multimesh->version();
      if (o.batch->multimesh->mesh) mv = o.batch->multimesh->mesh->version();
    }
    // Any of four changes triggers the update: the node's stamp, another mesh or multimesh, a new
    // version of the instance data, or a new version of the mesh. Visibility is cached here too,
    // so showing or hiding a node must change its stamp.
    if (node->change_stamp() != o.stamp || data != o.data || dv != o.data_version || mv != o.mesh_version) {
      o.stamp = node->change_stamp();
      // The counter is shared by all objects, so a revision number is not given out twice.
      o.revision = ++object_revisions_;
      o.data = data;
      o.data_version = dv;
      o.mesh_version = mv;
      o.visible = node->is_visible_in_tree() && data;
      Aabb local = o.mesh_node ? o.mesh_node->aabb() : o.batch->aabb();
      Aabb world = local.transformed(node->global_transform());
      o.center = world.center();
      o.extent = world.size * 0.5f;
      // A hugely negative extent makes the box fail the frustum test, so hidden objects are culled
      // without a branch in the loop.
      if (!o.visible) o.extent = glm::vec3(-1e30f);
    }
    centers_[i] = o.center;
    extents_[i] = o.extent;
  }
}

// Fills the light part of ubo_ and derives light_key_, which selects the shader variants. It reads
// view_proj_, cam_pos_, size_ and ubo_.env, so those must be set first.
void GlRenderer::gather_lights() {
  std::memset(ubo_.dir_color, 0, sizeof ubo_.dir_color);
  int nd = 0;
  LightSet lights;
  sky_sun_ = nullptr;
  shadow_count_ = 0;
  for (auto* l : dir_lights_) {
    if (!l->is_visible_in_tree()) continue;
    // The first visible light that takes part in the sky becomes its sun, even if its energy is
    // zero or it lies beyond the four lights that shade. That is why the limit below skips lights
    // and does not end the loop.
    if (!sky_sun_ && l->sky_mode != DirectionalLight3D::SkyMode::LightOnly) sky_sun_ = l;
    if (l->sky_mode == DirectionalLight3D::SkyMode::SkyOnly || nd >= 4 || l->energy <= 0.0f) continue;
    glm::vec3 c = srgb_to_linear(l->color) * l->energy * float(M_PI);
    int slot = -1;
    // Only the first two lights with shadows get a shadow slot. The others still shade, with slot
    // -1 passed in the colour's w.
    if (l->shadow_enabled && shadow_count_ < 2) {
      slot = shadow_count_++;
      // shadow_mask is indexed by light, blend_mask by shadow slot: if the second light is the
      // first to cast shadows, it sets bit 1 in the former and bit 0 in the latter.
      lights.shadow_mask |= 1 << nd;
      if (l->shadow_blend_splits && tier_ == RendererTier::Desktop) lights.blend_mask |= 1 << slot;
      int max_c = tier_ == RendererTier::Mobile ? 2 : 4;
      shadow_lights_[slot].light = l;
      // Cascades come as 1, 2 or 4: a request for 3 gives 2, and on the mobile tier a request for
      // 4 also gives 2.
      shadow_lights_[slot].cascades = std::min(l->shadow_cascades >= 4 ? 4 : l->shadow_cascades >= 2 ? 2 : 1, max_c);
    }
    ubo_.dir_color[nd] = glm::vec4(c, float(slot));
    ubo_.dir_dir[nd] = glm::vec4(-l->direction(), l->specular);
    ++nd;
  }
  // Point lights: the eight strongest nearby, faded by distance from the camera.
  struct Cand {
    float score;
    glm::vec4 pos, color;
  };
  std::vector<Cand> cands;
  Frustum f = Frustum::from_matrix(view_proj_);
  for (auto* o : omni_lights_) {
    if (!o->is_visible_in_tree() || o->energy <= 0.0f || o->range <= 0.0f) continue;
    glm::vec3 p = o->global_position();
    // Tests the cube around the light's sphere, so a light outside the view still counts when its
    // range reaches in.
    if (!box_in_frustum(f, p, glm::vec3(o->range))) continue;
    float dist = glm::length(p - cam_pos_);
    float fade = 1.0f;
    if (o->distance_fade_enabled)
      fade = 1.0f - std::clamp((dist - o->distance_fade_begin) / std::max(o->distance_fade_length, 1e-3f), 0.0f, 1.0f);
    if (fade <= 0.001f) continue;
    glm::vec3 c = srgb_to_linear(o->color) * o->energy * fade * float(M_PI);
    // Distance relative to range decides the rank, lowest first: a light 20 m away with a range of
    // 40 m scores 0.5 and beats one 5 m away with a range of 5 m, which scores 1. Energy plays no
    // part.
    cands.push_back({dist / o->range, glm::vec4(p, o->range), glm::vec4(c, o->attenuation)});
  }
  std::sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.score < b.score; });
  int no = int(std::min<std::size_t>(cands.size(), 8));
  for (int i = 0; i < no; ++i) {
    ubo_.omni_pos[i] = cands[i].pos;
    ubo_.omni_color[i] = cands[i].color;
  }
  // Entries past these counts keep values from earlier frames, so a shader must not read beyond
  // them.
  ubo_.counts = glm::vec4(float(nd), float(no), float(size_.y), 0.0f);
  lights.dir_lights = nd;
  lights.omni_lights = no > 0;
  lights.reflections = ubo_.env.y > 0.0f;
  lights.soft_shadows = tier_ == RendererTier::Desktop;
  light_key_ = lights.key();
}

// ---------------------------------------------------------------- programs

ShaderEntry* GlRenderer::compile_entry(const std::string& text, const std::string& name, bool report) {
  // The name is part of the key, so the same text under two names is compiled twice and each
  // reports its errors under its own name.
  std::string key = name + '\n' + text;
  // Failed entries are kept as well: a broken shader is parsed and reported once, not in every
  // frame.
  if (auto it = entries_by_text_.find(key); it != entries_by_text_.end()) return it->second.get();
  auto e = std::make_unique<ShaderEntry>();
  e->id = next_entry_id_++;
  e->name = name;
  e->file = parse_shader_file(text, name);
  e->animated = shadow_changes_by_itself(e->file);
  if (!e->file.ok()) {
    e->failed = true;
    if (report)
      for (auto& msg : e->file.errors) log_error("shader: " + msg);
  } else {
    std::string log;
    // The shadow program is tried only after the main one links; either failure marks the whole
    // entry as failed, and callers then use fallback_.
    if (!link_variant(*e, ShaderPass::Main, e->main, &log) || !link_variant(*e, ShaderPass::Shadow, e->shadow, &log)) {
      e->failed = true;
      if (report) log_error("shader: " + name + ": does not compile:\n" + log);
    }
  }
  ShaderEntry* raw = e.get();
  entries_by_text_[key] = std::move(e);
  return raw;
}

// Returns the program for this frame's lights, linking it the first time a light set is met. That
// link leaves another program in use, so call this before use_program().
ProgramVariant& GlRenderer::lit_variant(ShaderEntry& e) {
  // Unshaded programs ignore lights: one program serves every light set.
  int key = e.file.modes.unshaded ? LightSet{}.key() : light_key_;
  if (key == LightSet{}.key()) return e.main;
  auto it = e.lit.find(key);
  if (it != e.lit.end()) return it->second;
  ProgramVariant& v = e.lit[key];
  std::string log;
  if (!link_variant(e, ShaderPass::Main, v, &log, LightSet::from_key(key))) {
    log_error("shader: " + e.name + ": does not compile for this frame's lights:\n" + log);
    // Storing the main program under this key stops the failed link from being tried again on each
    // draw.
    v = e.main;
  }
  return v;
}

// Links one pass of a shader and looks up its uniform locations once. Fixed inputs such as sampler
// units and the uniform block's binding are set here and stay with the program.
bool GlRenderer::link_variant(ShaderEntry& e, ShaderPass pass, ProgramVariant& v, std::string* log,
                              const LightSet& lights) {
  ProgramSource src = build_program_source(e.file, pass, dev_.prelude(), lights);
  std::string err;
  v.id = dev_.create_program(src.vertex, src.fragment, &err);
  if (!v.id) {
    // The user's code carries #line directives: the compiler's line numbers
    // are the file's (10000 and above: the renderer's own wrapper).
    *log += err;
    return false;
  }
  GLuint blk = glGetUniformBlockIndex(v.id, "FrameData");
  if (blk != GL_INVALID_INDEX) glUniformBlockBinding(v.id, blk, 0);
  // glUniform acts on the program in use. It is bound directly here, which is why the cache is
  // invalidated at the end.
  glUseProgram(v.id);
  int unit = 0;
  for (auto& p : e.file.params) {
    GLint loc = glGetUniformLocation(v.id, p.name.c_str());
    // Locations of -1 are stored too, so that index i in param_loc always matches parameter i in
    // bind_material().
    v.param_loc.push_back(loc);
    if (p.type == ShaderParamType::Texture) {
      if (loc >= 0) glUniform1i(loc, unit);
      // The unit advances even for a sampler the compiler removed, because bind_material() counts
      // texture parameters the same way. Units 12 to 14 are taken by the shadow maps and the sky,
      // which leaves 0 to 11 for materials.
      ++unit;
    }
  }
  for (auto& g : e.file.globals) v.global_loc.push_back(glGetUniformLocation(v.id, g.name.c_str()));
  v.fade_loc = glGetUniformLocation(v.id, "u_fade");
  glUniform1f(v.fade_loc, 1.0f);
  glUniform1i(glGetUniformLocation(v.id, "u_shadow0"), 12);
  glUniform1i(glGetUniformLocation(v.id, "u_shadow1"), 13);
  glUniform1i(glGetUniformLocation(v.id, "u_sky"), 14);
  dev_.invalidate();
  return true;
}

// Maps a material to its compiled shader and never returns null. A standard material is reduced to
// a set of feature bits, so materials that differ only in values such as colour or roughness share
// one program.
ShaderEntry* GlRenderer::entry_for(const Material* m) {
  if (!m) m = default_material_.get();
  if (m->kind() == Material::Kind::Standard) {
    auto* sm = static_cast<const StandardMaterial*>(m);
    std::uint32_t f = 0;
    if (sm->albedo_texture) f |= STD_ALBEDO_TEX;
    if (sm->normal_texture) f |= STD_NORMAL_TEX;
    if (sm->world_triplanar) f |= STD_TRIPLANAR;
    if (sm->vertex_color_as_albedo) f |= STD_VERTEX_COLOR;
    if (sm->unshaded) f |= STD_UNSHADED;
    if (sm->discard_all) f |= STD_DISCARD_ALL;
    if (sm->transparent) f |= STD_TRANSPARENT;
    if (sm->alpha_scissor > 0.0f) f |= STD_ALPHA_SCISSOR;
    if (sm->double_sided) f |= STD_DOUBLE_SIDED;
    if (!sm->cast_shadow) f |= STD_NO_SHADOW;
    auto it = standard_entries_.find(f);
    if (it != standard_entries_.end()) return it->second;
    ShaderEntry* e = compile_entry(standard_material_shader(f), "standard material " + std::to_string(f), true);
    // The fallback is stored under these bits as well, so later lookups end at the map.
    if (e->failed) e = fallback_;
    standard_entries_[f] = e;
    return e;
  }
  auto* shm = static_cast<const ShaderMaterial*>(m);
  const Shader* sh = shm->shader.get();
  if (!sh) return fallback_;
  auto it = entries_by_shader_.find(sh);
  // The map is keyed by address, which a new shader may reuse after the old one dies. The expired
  // weak pointer exposes that case, and the version catches edited source.
  if (it != entries_by_shader_.end() && it->second.version == sh->version && !it->second.shader.expired())
    return it->second.entry;
  ShaderEntry* e = fallback_;
  if (!sh->missing) {
    ShaderEntry* c = compile_entry(sh->source, sh->path.empty() ? "shader from source" : sh->path, true);
    if (!c->failed) e = c;
  }
  entries_by_shader_[sh] = {shm->shader, sh->version, e};
  return e;
}

// A texture that is missing or cannot be uploaded is replaced by a one-pixel default; names other
// than \"black\" and \"normal\" give white.
GLuint GlRenderer::texture_or_default(const std::shared_ptr<Texture>& t, const std::string& fallback) {
  if (t)
    if (auto* g = gl::upload_texture(dev_, *t)) return g->id;
  const auto& d = fallback == "black" ? black_ : fallback == "normal" ? normal_ : white_;
  return gl::upload_texture(dev_, *d)->id;
}

namespace {

// Decides which values bind_material() may unpack for a declared type. The conversions there
// handle just these pairs, so a type accepted here needs a matching branch in its switch.
bool param_fits(ShaderParamType t, const ShaderParam& v) {
  switch (t) {
    case ShaderParamType::Bool:
    case ShaderParamType::Int: return std::holds_alternative<bool>(v) || std::holds_alternative<int>(v);
    case ShaderParamType::Float: return std::holds_alternative<float>(v) || std::holds_alternative<int>(v);
    case ShaderParamType::Vec2: return std::holds_alternative<glm::vec2>(v);
    case ShaderParamType::Vec3: return std::holds_alternative<glm::vec3>(v);
    case ShaderParamType::Vec4:
    case ShaderParamType::Color: return std::holds_alternative<glm::vec4>(v) || std::holds_alternative<glm::vec3>(v);
    case ShaderParamType::FloatArray: return std::holds_alternative<std::vector<float>>(v);
    case ShaderParamType::Vec2Array: return std::holds_alternative<std::vector<glm::vec2>>(v);
    case ShaderParamType::Texture: return std::holds_alternative<std::shared_ptr<Texture>>(v);
  }
  return false;
}

const char* value_type_name(const ShaderParam& v) {
  // Indexed by the variant's alternative, so the order must follow the types listed in
  // ShaderParam.
  static const char* names[] = {"nothing", "bool", "int", "float", "vec2", "vec3", "vec4", "float array", "vec2 array", "texture"};
  return names[v.index()];
}

}  // namespace

// Warns about unknown names and wrong types, once per shader and parameter: warned_ remembers the
// pair, as this runs whenever the material is bound.
void GlRenderer::check_params(ShaderEntry& e, const ShaderMaterial& m) {
  for (const auto& [name, value] : m.params()) {
    const ShaderParamDecl* d = e.file.find_param(name);
    std::string key = e.name + "|" + name;
    if (warned_.count(key)) continue;
    if (!d) {
      warned_.insert(key);
      log_warning("shader: " + e.name + ": the program declares no parameter \"" + name + "\"");
    } else if (!std::holds_alternative<std::monostate>(value) && !param_fits(d->type, value)) {
      warned_.insert(key);
      log_warning("shader: " + e.name + ": parameter \"" + name + "\" is " + shader_param_type_name(d->type) +
                  ", but was set to a " + value_type_name(value));
    }
  }
}

// Uploads a material's values to the variant in use, so use_program() must come first. A parameter
// that is unset or of the wrong type takes the default from its declaration.
void GlRenderer::bind_material(ShaderEntry& e, ProgramVariant& v, const Material* m) {
  if (!m) m = default_material_.get();
  const ShaderMaterial* shm = m->kind() == Material::Kind::Shader ? static_cast<const ShaderMaterial*>(m) : nullptr;
  const StandardMaterial* sm = shm ? nullptr : static_cast<const StandardMaterial*>(m);
  // The fallback declares none of the material's parameters, so checking against it would give a
  // misleading warning for each.
  if (shm && &e != fallback_) check_params(e, *shm);
  int unit = 0;
  if (!dev_.submit) {
    // Still look the values up, as the real path does.
    for (auto& p : e.file.params)
      if (shm) (void)shm->param(p.name);
    return;
  }
  for (std::size_t i = 0; i < e.file.params.size(); ++i) {
    const ShaderParamDecl& p = e.file.params[i];
    GLint loc = v.param_loc[i];
    const ShaderParam* val = nullptr;
    // Holds a standard material's value for the length of one iteration. A name without a branch
    // below leaves it empty, and unpacking an empty value throws, so a new non-texture parameter
    // of the standard shader needs its own branch.
    ShaderParam tmp;
    if (shm) {
      val = shm->param(p.name);
      if (val && !param_fits(p.type, *val)) val = nullptr;
    } else if (sm) {
      if (p.name == "albedo") tmp = sm->albedo;
      else if (p.name == "albedo_tex") tmp = sm->albedo_texture;
      else if (p.name == "normal_tex") tmp = sm->normal_texture;
      else if (p.name == "normal_scale") tmp = sm->normal_scale;
      else if (p.name == "roughness") tmp = sm->roughness;
      else if (p.name == "metallic") tmp = sm->metallic;
      else if (p.name == "emission") tmp = sm->emission * sm->emission_energy;
      else if (p.name == "uv_scale") tmp = sm->uv_scale;
      else if (p.name == "alpha_scissor") tmp = sm->alpha_scissor;
      val = &tmp;
    }
    if (p.type == ShaderParamType::Texture) {
      std::shared_ptr<Texture> t;
      if (val && std::holds_alternative<std::shared_ptr<Texture>>(*val)) t = std::get<std::shared_ptr<Texture>>(*val);
      // Textures are bound even where the sampler's location is -1, which keeps the unit count in
      // step with link_variant().
      dev_.bind_texture(unit, GL_TEXTURE_2D, texture_or_default(t, p.texture_default));
      ++unit;
      continue;
    }
    if (loc < 0) continue;
    float def[4] = {0, 0, 0, 0};
    for (std::size_t k = 0; k < p.default_value.size() && k < 4; ++k) def[k] = p.default_value[k];
    switch (p.type) {
      case ShaderParamType::Bool:
      case ShaderParamType::Int: {
        int x = int(def[0]);
        if (val) x = std::holds_alternative<bool>(*val) ? int(std::get<bool>(*val)) : std::get<int>(*val);
        glUniform1i(loc, x);
        break;
      }
      case ShaderParamType::Float: {
        float x = def[0];
        if (val) x = std::holds_alternative<float>(*val) ? std::get<float>(*val) : float(std::get<int>(*val));
        glUniform1f(loc, x);
        break;
      }
      case ShaderParamType::Vec2: {
        glm::vec2 x(def[0], def[1]);
        if (val) x = std::get<glm::vec2>(*val);
        glUniform2f(loc, x.x, x.y);
        break;
      }
      case ShaderParamType::Vec3: {
        glm::vec3 x(def[0], def[1], def[2]);
        if (val) x = std::get<glm::vec3>(*val);
        glUniform3f(loc, x.x, x.y, x.z);
        break;
      }
      case ShaderParamType::Vec4:
      case ShaderParamType::Color: {
        glm::vec4 x(def[0], def[1], def[2], def[3]);
        if (val) x = std::holds_alternative<glm::vec4>(*val) ? std::get<glm::vec4>(*val)
                                                           : glm::vec4(std::get<glm::vec3>(*val), 1.0f);
        // Colours are given in sRGB and shaded in linear light. The conversion covers declared
        // defaults too, and leaves alpha alone.
        if (p.type == ShaderParamType::Color) x = glm::vec4(srgb_to_linear(glm::vec3(x)), x.a);
        glUniform4f(loc, x.x, x.y, x.z, x.w);
        break;
      }
      case ShaderParamType::FloatArray: {
        std::vector<float> a(std::size_t(p.array_size), 0.0f);
        if (val) {
          // Extra elements are ignored and missing ones stay zero: three values for an array of
          // five upload as those three followed by two zeros.
          auto& src = std::get<std::vector<float>>(*val);
          std::copy_n(src.begin(), std::min(src.size(), a.size()), a.begin());
        }
        glUniform1fv(loc, GLsizei(a.size()), a.data());
        break;
      }
      case ShaderParamType::Vec2Array: {
        std::vector<glm::vec2> a(std::size_t(p.array_size), glm::vec2(0.0f));
        if (val) {
          auto& src = std::get<std::vector<glm::vec2>>(*val);
          std::copy_n(src.begin(), std::min(src.size(), a.size()), a.begin());
        }
        glUniform2fv(loc, GLsizei(a.size()), &a[0].x);
        break;
      }
      case ShaderParamType::Texture: break;
    }
  }
  // Globals are uploaded once per program and frame, as uniform values stay with the program
  // across material changes. A global changed after a program's first use in a frame reaches it in
  // the next one.
  if (v.globals_frame != frame_) {
    v.globals_frame = frame_;
    for (std::size_t i = 0; i < e.file.globals.size(); ++i) {
      GLint loc = v.global_loc[i];
      if (loc < 0) continue;
      auto it = globals_.find(e.file.globals[i].name);
      if (it == globals_.end()) continue;
      std::visit([&](auto&& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, float>) glUniform1f(loc, x);
        else if constexpr (std::is_same_v<T, int>) glUniform1i(loc, x);
        else if constexpr (std::is_same_v<T, glm::vec2>) glUniform2f(loc, x.x, x.y);
        else if constexpr (std::is_same_v<T, glm::vec3>) glUniform3f(loc, x.x, x.y, x.z);
        else glUniform4f(loc, x.x, x.y, x.z, x.w);
      }, it->second);
    }
  }
}

// ---------------------------------------------------------------- draws

void GlRenderer::emit_object(const ObjectRec& o, bool shadow_pass, std::vector<DrawItem>& out) {
  // Turns one object into draw items, one per surface that has triangles, after the tests that
  // need more than its bounds: casting mode, visibility range and shadow size. Uploading the mesh
  // happens here, so the first sight of an object costs more.
  Mesh* mesh = nullptr;
  const MeshInstance3D* mi = o.mesh_node;
  const MultiMeshInstance3D* bi = o.batch;
  ShadowCasting cast = mi ? mi->cast_shadow : bi->cast_shadow;
  if (shadow_pass && cast == ShadowCasting::Off) return;
  if (!shadow_pass && cast == ShadowCasting::ShadowsOnly) return;
  float fade = 1.0f;
  float dist_center = glm::length(o.center - cam_pos_);
  if (bi && bi->visibility_range_end > 0.0f) {
    if (dist_center > bi->visibility_range_end) return;
    // Over the margin before the end the batch dissolves (dithered).
    float margin = bi->visibility_range_end_margin;
    if (margin > 0.0f) fade = std::clamp((bi->visibility_range_end - dist_center) / margin, 0.0f, 1.0f);
  }
  // The distance to the nearest point of the box: for the box range and
  // the level of detail.
  glm::vec3 d = glm::max(glm::abs(cam_pos_ - o.center) - o.extent, glm::vec3(0.0f));
  // Each axis counts only the part beyond the box: a camera 10 m from the centre of a box with
  // half extent 2 is 8 m away, and one inside the box is at 0.
  float dist = glm::length(d);
  if (bi && bi->visibility_box_range > 0.0f && dist > bi->visibility_box_range) return;
  std::shared_ptr<Mesh> mesh_ptr = mi ? mi->mesh() : bi->multimesh->mesh;
  mesh = mesh_ptr.get();
  if (!mesh || mesh->surfaces.empty()) return;
  if (bi && bi->multimesh->instance_count() == 0) return;
  gl::GpuMesh* gm = gl::upload_mesh(dev_, *mesh);
  gl::GpuMultiMesh* gmm = bi ? gl::upload_multimesh(dev_, *bi->multimesh, *gm, *mesh) : nullptr;
  float bias = mi ? mi->lod_bias : 1.0f;
  const Aabb& mb = mesh->aabb();
  float scale = mi ? glm::length(mi->global_transform().basis[0]) : 1.0f;
  // The scale is taken from the first basis axis alone, so it is exact for uniformly scaled nodes.
  float extent = std::max(mb.size.x, std::max(mb.size.y, mb.size.z)) * scale;
  // In a shadow map, a mesh smaller than a texel leaves no shadow worth its
  // triangles (for batches: each instance's mesh, at its own scale of 1).
  // Beyond the first cascade, where a texel covers metres of ground seen
  // from afar, neither does one under FAR_CASCADE_CASTER_TEXELS (shrubs,
  // merlons, windows, figures): their shadows filter away.
  if (shadow_pass && shadow_texel_ > 0.0f &&
      extent < shadow_texel_ * (shadow_cascade_ > 0 ? FAR_CASCADE_CASTER_TEXELS : 1.0f))
    return;
  // Items keep a pointer to the node's transform, not a copy, so the scene must stay as it is
  // until submit() has run.
  const Transform3D* xf = mi ? &mi->global_transform() : nullptr;
  const Material* node_override = mi ? mi->material_override.get() : bi->material_override.get();
  for (std::size_t s = 0; s < gm->surfaces.size(); ++s) {
    const gl::GpuSurface& gs = gm->surfaces[s];
    if (gs.lods.empty() || gs.lods[0].count == 0) continue;
    std::shared_ptr<Material> mat_sp;
    // An override on the node replaces the material of every surface; otherwise each surface
    // brings its own.
    const Material* mat = node_override;
    if (!mat) {
      if (mi) {
        mat_sp = mi->active_material(s);
        mat = mat_sp.get();
      } else {
        mat = mesh->surfaces[s].material.get();
      }
    }
    ShaderEntry* e = entry_for(mat);
    const ShaderRenderModes& rm = e->file.modes;
    if (shadow_pass) {
      // Transparent surfaces cast no shadow.
      if (rm.shadows_disabled || rm.transparent()) continue;
      if (mat && mat->kind() == Material::Kind::Standard && !static_cast<const StandardMaterial*>(mat)->cast_shadow)
        continue;
    }
    float errs[8];
    // errs has room for eight levels; further ones are not considered.
    int nl = int(std::min<std::size_t>(gs.lods.size(), 8));
    for (int i = 0; i < nl; ++i) errs[i] = gs.lods[i].error;
    // Shadow maps pick the level whose error stays under two shadow texels
    // (the filter blurs over about as much).
    int lod = shadow_pass && shadow_texel_ > 0.0f ? select_lod(errs, nl, extent, 1.0f, 0.5f / shadow_texel_, bias)
                                                  : select_lod(errs, nl, extent, dist, ppm_, bias);
    DrawItem it;
    it.shader = e;
    it.material = mat;
    it.vao = gmm ? gmm->vaos[s] : gs.vao;
    it.count = GLsizei(gs.lods[lod].count);
    // The level's first index as a byte offset: indices are 32-bit, so index 300 starts at byte
    // 1200.
    it.offset = std::uintptr_t(gs.lods[lod].first) * 4;
    it.instances = gmm ? GLsizei(gmm->count) : 1;
    it.xform = xf;
    it.object_revision = o.revision;
    it.fade = fade;
    it.double_sided = rm.cull_disabled || (mat && mat->double_sided);
    it.transparent = rm.transparent();
    it.additive = rm.blend_add;
    it.depth_test = !rm.depth_test_disabled;
    it.depth_write = !rm.depth_draw_never && !rm.transparent();
    it.distance = dist_center;
    std::uint64_t mid = id_of(mat) & 0xFFFFF, meshid = id_of(mesh) & 0xFFFFF;
    if (it.transparent) {
      // Shifts priorities of -128 to 127 into 0 to 255, so that negative ones sort first as
      // unsigned numbers. Distance counts in steps of 1/16 m and is subtracted: 20 m (320) gives a
      // smaller key than 10 m (160) and is drawn earlier.
      int prio = mat ? std::clamp(mat->render_priority + 128, 0, 255) : 128;
      // Lower priority first, then far to near.
      it.key = (std::uint64_t(prio) << 32) | (0xFFFFFFFFu - std::min<std::uint32_t>(std::uint32_t(dist_center * 16.0f), 0xFFFFFFFEu));
    } else {
      // Shader first, then material, then mesh, so that neighbours in the sorted list share as
      // much state as possible. Ids that collide after masking only cost order: submit() compares
      // the real pointers.
      it.key = (std::uint64_t(e->id & 0xFFFF) << 48) | (mid << 24) | meshid;
    }
    out.push_back(it);
  }
}

// Culls all objects against one frustum and appends the draws of those that pass. out is not
// cleared, so the caller must do so.
void GlRenderer::build_draws(const Frustum& f, bool shadow_pass, std::vector<DrawItem>& out, bool count_stats) {
  visible_.resize(objects_.size());
  cull_boxes(f, centers_.data(), extents_.data(), objects_.size(), visible_.data());
  // A caster smaller than a shadow texel leaves no shadow worth drawing.
  float min_extent = shadow_pass ? shadow_texel_ * 0.5f : 0.0f;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i].visible) continue;
    if (!visible_[i]) {
      if (count_stats) ++stats_.objects_culled;
      continue;
    }
    const glm::vec3& e = objects_[i].extent;
    // Extents are half sizes: half a texel here stands for a box whose longest side is under one
    // texel.
    if (min_extent > 0.0f && std::max(e.x, std::max(e.y, e.z)) < min_extent) continue;
    if (shadow_pass && shadow_receivers_) {
      // A caster counts only if its shadow can fall within the slice of the
      // view that this cascade shades: its box swept down the light's ray
      // (its own height and SHADOW_DROP below it, at the sun's elevation).
      const glm::vec3& c = objects_[i].center;
      // The steeper the light, the shorter the sweep. A box 10 m high with the light's sine at 0.5
      // gives (10 + 40) / 0.5 = 100 m; the cap keeps a light near the horizon from sweeping
      // without end.
      const float len = std::min((2.0f * e.y + SHADOW_DROP) / shadow_sin_elevation_, shadow_reach_);
      const glm::vec3 c2 = c + shadow_light_dir_ * len;
      // One axis-aligned box around both ends of the sweep. It is larger than the true swept
      // volume, so a caster may be kept needlessly but not lost.
      const glm::vec3 lo = glm::min(c, c2) - e, hi = glm::max(c, c2) + e;
      if (!box_in_frustum(*shadow_receivers_, (lo + hi) * 0.5f, (hi - lo) * 0.5f)) continue;
    }
    // Counts objects that pass the culling, though emit_object() may still drop one for its range
    // or an empty mesh.
    if (count_stats) ++stats_.objects_drawn;
    emit_object(objects_[i], shadow_pass, out);
  }
}

// Sends items in the given order and skips rebinding what the previous item already set. A shadow
// pass leaves culling, depth and blend state to its caller.
void GlRenderer::submit(std::vector<DrawItem>& items, bool shadow_pass) {
  const Material* cur_mat = nullptr;
  ShaderEntry* cur_entry = nullptr;
  float cur_fade = -1.0f;
  bool first = true;
  for (const DrawItem& it : items) {
    ShaderEntry* e = it.shader;
    ProgramVariant& v = shadow_pass ? e->shadow : lit_variant(*e);
    if (first || e != cur_entry) {
      dev_.use_program(v.id);
      cur_entry = e;
      cur_mat = nullptr;
      // The fade is a uniform of each program, so a new program needs it again; -1 lies outside
      // the range of 0 to 1 and forces the upload.
      cur_fade = -1.0f;
      bind_material(*e, v, it.material);
      cur_mat = it.material;
      first = false;
    } else if (it.material != cur_mat) {
      bind_material(*e, v, it.material);
      cur_mat = it.material;
    }
    if (it.fade != cur_fade) {
      dev_.uniform1f(v.fade_loc, it.fade);
      cur_fade = it.fade;
    }
    if (!shadow_pass) {
      dev_.set_cull(it.double_sided ? gl::Device::Cull::None : gl::Device::Cull::Back);
      dev_.set_depth(it.depth_test, it.depth_write, GL_LEQUAL);
      dev_.set_blend(it.transparent ? (it.additive ? gl::Device::Blend::Add : gl::Device::Blend::Mix)
                                    : gl::Device::Blend::None);
    }
    dev_.bind_vao(it.vao);
    // Batches have no transform here; their vertex arrays supply the instance data.
    if (it.xform) gl::set_plain_instance(dev_, *it.xform);
    dev_.draw_elements(it.count, it.offset, it.instances);
  }
}

// ---------------------------------------------------------------- frame

void GlRenderer::render_frame(SceneTree& tree, glm::ivec2 size, unsigned target_fbo,
                              const std::vector<const CanvasDrawList*>& canvas) {
  frame_cpu0_ = process_cpu_usec();
  std::uint64_t now = ticks_usec();
  double delta = double(now - last_frame_usec_) / 1e6;
  last_frame_usec_ = now;
  stats_.frame_time_ms = delta * 1000.0;
  fps_accum_ += delta;
  ++fps_frames_;
  if (fps_accum_ >= 0.5) {
    // Averaged over at least half a second: 30 frames in 0.5 s show as 60. Until the first window
    // closes, the branch below gives an estimate from a single frame.
    stats_.fps = fps_frames_ / fps_accum_;
    fps_accum_ = 0.0;
    fps_frames_ = 0;
  } else if (stats_.fps == 0.0 && delta > 0.0) {
    stats_.fps = 1.0 / delta;
  }
  // After a long stall, time advances by a quarter of a second at most, so animation does not
  // leap. A fixed step replaces the measured time altogether.
  double step = fixed_step_ > 0.0 ? fixed_step_ : std::min(delta, 0.25);
  time_ += step;
  ++frame_;
  dev_.counters = {};
  stats_.objects_drawn = stats_.objects_culled = stats_.shadow_draw_calls = stats_.shadow_primitives = 0;
  for (auto& p : stats_.passes) p = {};
  stats_.render_ms = 0.0;
  size = glm::max(size, glm::ivec2(1));
  size_ = size;
  // Other code may have used the context since the last frame, so nothing cached can be assumed to
  // hold.
  dev_.invalidate();
  targets_ok_ = ensure_targets(size);

  refresh_scene(tree);
  camera_ = nullptr;
  // The last current camera in tree order wins; without one, the first visible camera is taken.
  for (auto* c : cameras_)
    if (c->is_current()) camera_ = c;
  if (!camera_)
    for (auto* c : cameras_)
      if (c->is_visible_in_tree()) {
        camera_ = c;
        break;
      }
  env_ = nullptr;
  cam_attr_ = nullptr;
  for (auto* w : world_envs_)
    if (w->environment && w->is_visible_in_tree()) {
      env_ = w->environment.get();
      cam_attr_ = w->camera_attributes.get();
      break;
    }

  aspect_ = float(size.x) / float(size.y);
  if (camera_) {
    view_ = camera_->view_matrix();
    proj_ = camera_->projection_matrix(aspect_);
    cam_pos_ = camera_->global_position();
    // Pixels covered by one metre at a distance of one metre, used to choose levels of detail:
    // 1080 rows at 60 degrees give 1080 / (2 * 0.577), about 935.
    ppm_ = float(size.y) / (2.0f * std::tan(glm::radians(camera_->fov) * 0.5f));
  } else {
    view_ = glm::mat4(1.0f);
    proj_ = glm::perspective(glm::radians(60.0f), aspect_, 0.1f, 100.0f);
    cam_pos_ = glm::vec3(0.0f);
  }
  view_proj_ = proj_ * view_;
  ubo_.view = view_;
  ubo_.proj = proj_;
  ubo_.view_proj = view_proj_;
  ubo_.inv_view_proj = glm::inverse(view_proj_);
  ubo_.camera = glm::vec4(cam_pos_, float(time_));
  // Ambient light and reflections.
  glm::vec3 amb_color(0.0f);
  float amb_energy = 1.0f, sky_share = 1.0f, refl = 1.0f;
  if (env_) {
    amb_color = srgb_to_linear(env_->ambient_color);
    amb_energy = env_->ambient_energy;
    bool has_sky = env_->background == Environment::Background::Sky && env_->sky;
    switch (env_->ambient_source) {
      case Environment::AmbientSource::Disabled: amb_energy = 0.0f; break;
      case Environment::AmbientSource::Color: sky_share = 0.0f; break;
      case Environment::AmbientSource::Sky: sky_share = env_->ambient_sky_contribution; break;
      case Environment::AmbientSource::Background: sky_share = has_sky ? env_->ambient_sky_contribution : 1.0f; break;
    }
    refl = env_->reflection_source == Environment::ReflectionSource::Disabled ? 0.0f : 1.0f;
  } else {
    amb_color = glm::vec3(0.25f);
    sky_share = 0.0f;
    refl = 0.0f;
  }
  ubo_.ambient = glm::vec4(amb_color, sky_share);
  ubo_.env = glm::vec4(amb_energy, refl, float(sky_mips_ - 1), 0.0f);

  if (camera_) {
    // Bounds and lights come after the camera and ubo_.env are settled, since gather_lights()
    // reads both.
    update_objects();
    gather_lights();
  } else {
    ubo_.counts = glm::vec4(0.0f);
    light_key_ = LightSet{0, false, 0, 0, false, false}.key();
    shadow_count_ = 0;
    sky_sun_ = nullptr;
  }
  begin_passes();
  if (camera_) {
    update_sky_cube();
    // This pass is closed twice, here for the cube and later for the background; end_pass() adds
    // to the totals, so both parts count.
    end_pass(RenderPass::Sky);
    render_shadows();
  }
  if (dev_.submit) {
    // Binding point 0 is where link_variant() connects each program's FrameData block. Values
    // written to ubo_ further down in this function would miss this upload.
    glBindBuffer(GL_UNIFORM_BUFFER, ubo_buf_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameUbo), &ubo_);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, ubo_buf_);
  }

  // Without a camera there is no 3D picture to light, shade or post-process
  // (a loading screen, a message): the interface goes over the background.
  if (!camera_) {
    dev_.bind_framebuffer(final_.fbo);
    dev_.viewport(0, 0, size.x, size.y);
    dev_.set_color_write(true);
    if (dev_.submit) {
      // This colour goes straight into the finished picture, so it is not decoded to linear,
      // unlike the one for the HDR target below.
      glm::vec3 bg(0.0f);
      if (env_ && env_->background != Environment::Background::Sky)
        bg = glm::clamp(env_->background_color * env_->background_energy, glm::vec3(0.0f), glm::vec3(1.0f));
      glClearColor(bg.r, bg.g, bg.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    draw_canvas(canvas, size);
    present(target_fbo, size);
    return;
  }

  // Main pass into the HDR target.
  dev_.bind_framebuffer(hdr_.fbo);
  dev_.viewport(0, 0, size.x, size.y);
  // Clearing obeys the colour and depth masks, so both must be open before glClear or the last
  // frame's contents would remain.
  dev_.set_color_write(true);
  dev_.set_depth(true, true, GL_LEQUAL);
  if (dev_.submit) {
    glm::vec3 bg(0.0f);
    if (env_ && env_->background != Environment::Background::Sky)
      bg = srgb_to_linear(env_->background_color) * env_->background_energy;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  dev_.bind_texture(12, GL_TEXTURE_2D, shadow_atlas_[0].depth);
  // With no second shadow map, the first stands in, so the sampler on unit 13 still has a depth
  // texture to read.
  dev_.bind_texture(13, GL_TEXTURE_2D, shadow_atlas_[1].depth ? shadow_atlas_[1].depth : shadow_atlas_[0].depth);
  dev_.bind_texture(14, GL_TEXTURE_CUBE_MAP, sky_cube_);
  if (camera_) {
    draws_.clear();
    transparent_.clear();
    // Collects every visible surface in one list, then splits it: opaque draws sort by state,
    // transparent ones by priority and distance.
    build_draws(Frustum::from_matrix(view_proj_), false, draws_, true);
    for (auto& d : draws_)
      if (d.transparent) transparent_.push_back(d);
    std::erase_if(draws_, [](const DrawItem& d) { return d.transparent; });
    std::sort(draws_.begin(), draws_.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    // Opaque surfaces write depth first, the sky then fills what they left open, and transparent
    // surfaces blend over both.
    submit(draws_, false);
    end_pass(RenderPass::Opaque);
    draw_sky_background();
    end_pass(RenderPass::Sky);
    submit(transparent_, false);
    end_pass(RenderPass::Transparent);
    run_depth_probe();
  }
  run_post(float(step));
  end_pass(RenderPass::Post);
  if (camera_) draw_labels();
  end_pass(RenderPass::Labels);
  draw_canvas(canvas, size);
  present(target_fbo, size);
}

// Shows the finished picture and closes the frame's statistics.
void GlRenderer::present(unsigned target_fbo, glm::ivec2 size) {
  if (dev_.submit) {
    // Read and draw framebuffers are bound separately for the copy, past the device's cache; the
    // invalidate() below makes up for it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_fbo);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo);
  }
  end_pass(RenderPass::Interface);
  if (pass_timing_) stats_.render_ms = double(ticks_usec() - last_frame_usec_) / 1000.0;  // since the frame began
  dev_.invalidate();
  stats_.draw_calls = dev_.counters.draw_calls;
  stats_.primitives = dev_.counters.primitives;
  // The running balance is signed; a negative one is reported as 0 and not as a huge unsigned
  // number.
  stats_.video_memory_bytes = std::uint64_t(std::max<std::int64_t>(dev_.video_memory, 0));
  stats_.process_time_ms = double(process_cpu_usec() - frame_cpu0_) / 1000.0;
}

void GlRenderer::begin_passes() {
  // Waits for earlier work so that its cost is not charged to the first pass. This happens only
  // with timing on, because it stalls the pipeline.
  if (pass_timing_ && dev_.submit) glFinish();
  pass_usec_ = ticks_usec();
  pass_draws_ = dev_.counters.draw_calls;
  pass_prims_ = dev_.counters.primitives;
}

// Charges everything since the previous mark to this pass, then moves the mark, so passes must be
// closed in the order they are drawn and work in between goes to the next one closed.
void GlRenderer::end_pass(RenderPass p) {
  PassStats& s = stats_.passes[int(p)];
  if (pass_timing_) {
    if (dev_.submit) glFinish();
    std::uint64_t now = ticks_usec();
    s.ms += double(now - pass_usec_) / 1000.0;
    pass_usec_ = now;
  }
  s.draw_calls += dev_.counters.draw_calls - pass_draws_;
  s.primitives += dev_.counters.primitives - pass_prims_;
  pass_draws_ = dev_.counters.draw_calls;
  pass_prims_ = dev_.counters.primitives;
}

// Reads back the last finished picture as RGBA8, top row first. Each failure returns null with a
// reason in error.
std::shared_ptr<Image> GlRenderer::capture_frame(std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<Image> {
    if (error) *error = why;
    return nullptr;
  };
  const std::string size_text = std::to_string(size_.x) + "x" + std::to_string(size_.y);
  if (frame_ == 0) return fail("no frame has been drawn yet");
  if (!targets_ok_ || !final_.matches(size_.x, size_.y))
    return fail("the render target of " + size_text + " pixels could not be made");
  auto img = std::make_shared<Image>(size_.x, size_.y, Image::Format::RGBA8);
  if (img->width() != size_.x || img->height() != size_.y || img->data().empty())
    return fail("no memory for a picture of " + size_text + " pixels");
  // Empties the queue of older errors so that the check after the read reports only this call.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> rows(img->data().size());
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    dev_.invalidate();
    return fail("the picture of " + size_text + " pixels could not be read back (GL error " + std::to_string(e) + ")");
  }
  std::size_t stride = std::size_t(size_.x) * 4;
  // GL delivers the bottom row first, so rows are copied in reverse: with a height of 3, row 0 of
  // the image comes from row 2.
  for (int y = 0; y < size_.y; ++y)
    std::copy_n(rows.data() + stride * std::size_t(size_.y - 1 - y), stride, img->data().data() + stride * std::size_t(y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  dev_.invalidate();
  return img;
}

}  // namespace eng
