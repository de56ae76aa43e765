// The renderer's passes besides the scene draws: shadow maps, the sky and
// its radiance cube, post-processing, billboard labels and the canvas.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/label_text.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/label_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/world_environment.h"

namespace eng {

using namespace render_detail;

namespace {

// Decodes an sRGB colour to linear light, channel by channel: the straight segment up to 0.04045,
// the power curve above it. For example 0.5 becomes ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
// Values above 1 are not clamped.
glm::vec3 lin(glm::vec3 c) {
  auto f = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return {f(c.r), f(c.g), f(c.b)};
}

// A name the linked program does not have gives -1, and glUniform calls on -1 do nothing. That is
// why the passes can set uniforms that a given variant has compiled away.
GLint U(GLuint p, const char* name) { return glGetUniformLocation(p, name); }

// Xors in a byte, then multiplies, in the manner of FNV-1a. The running hash goes in and out
// through h, so calls chain and the order of both bytes and calls matters.
void hash_bytes(std::uint64_t& h, const void* data, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}

// Field by field: the sky classes are polymorphic, so their layout (and any
// padding between fields) is the compiler's, not ours.
template <class... T>
void hash_fields(std::uint64_t& h, const T&... fields) {
  (hash_bytes(h, &fields, sizeof fields), ...);
}

// Both glow chains have this many entries, each half the size of the one before. At 1920x1080 they
// are 960x540, 480x270, 240x135, 120x67 and 60x33.
constexpr int GLOW_LEVELS = 5;
// Cascades whose texels cover at least this many metres count as distant.
constexpr float DISTANT_SHADOW_TEXEL = 1.0f;

}  // namespace

// Compiles on first use and returns the stored program after that. The key alone decides a hit, so
// whatever varies in the defines must also be in the key, as run_post does with its resolve and
// tonemap variants. A failed build is stored as 0 too: it is logged once and not tried again each
// frame.
GLuint GlRenderer::builtin_program(const std::string& key, const char* vs, const std::string& defines, const char* fs) {
  auto it = builtin_programs_.find(key);
  if (it != builtin_programs_.end()) return it->second;
  std::string log;
  GLuint p = dev_.create_program(dev_.prelude() + vs, dev_.prelude() + defines + fs, &log);
  if (!p) log_error("renderer: built-in program " + key + " does not compile:\n" + log);
  builtin_programs_[key] = p;
  dev_.invalidate();
  return p;
}

// Post-processing triangles are not counted: the counters describe the
// scene (geometry, labels and the interface).
void GlRenderer::fullscreen() {
  // The triangle has no vertex attributes, so the vertex shader must make its positions itself. A
  // vertex array still has to be bound for the draw, hence the empty one.
  dev_.bind_vao(empty_vao_);
  if (dev_.submit) glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Only hdr_ is compared with the wanted size, because the other size-dependent targets are remade
// together with it. When the size is unchanged the answer is the stored targets_ok_, which this
// method reads but does not set.
bool GlRenderer::ensure_targets(glm::ivec2 size) {
  if (hdr_.matches(size.x, size.y)) return targets_ok_;
  bool ok = hdr_.create(dev_, size.x, size.y, GL_RGBA16F, true);
  ok &= resolved_.create(dev_, size.x, size.y, GL_RGBA16F, false);
  // The picture is given the scene's depth buffer, so draw_labels can test labels against the
  // geometry after tone mapping. hdr_ therefore has to be created first.
  ok &= final_.create(dev_, size.x, size.y, GL_RGBA8, false, hdr_.depth);
  if (tier_ == RendererTier::Desktop) {
    ok &= ao_.create(dev_, std::max(size.x / 2, 1), std::max(size.y / 2, 1), GL_R8, false);
    ok &= ldr_.create(dev_, size.x, size.y, GL_RGBA8, false);
  }
  glow_down_.clear();
  glow_up_.clear();
  glm::ivec2 s = size;
  for (int i = 0; i < GLOW_LEVELS; ++i) {
    // Halving rounds down and stops at 1, so a tiny window still gets valid images: 5x3 gives 2x1,
    // then 1x1 for the remaining levels.
    s = glm::max(s / 2, glm::ivec2(1));
    glow_down_.push_back(std::make_unique<gl::RenderTarget>());
    ok &= glow_down_.back()->create(dev_, s.x, s.y, GL_RGBA16F, false);
    glow_up_.push_back(std::make_unique<gl::RenderTarget>());
    ok &= glow_up_.back()->create(dev_, s.x, s.y, GL_RGBA16F, false);
  }
  // The luminance and adaptation images have fixed sizes, so they are made once and survive a
  // resize, and the adapted exposure with them.
  if (!lum_.fbo) {
    ok &= lum_.create(dev_, 64, 64, GL_R16F, false);
    glBindTexture(GL_TEXTURE_2D, lum_.color);
    // The adaptation pass reads the smallest mip level. Without a mipmapping filter the sampler
    // would see only the base level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glGenerateMipmap(GL_TEXTURE_2D);
    for (auto& a : adapted_) ok &= a.create(dev_, 1, 1, GL_R16F, false);
  }
  if (!ok) log_error("renderer: a render target could not be made at " + std::to_string(size.x) + "x" + std::to_string(size.y));
  dev_.invalidate();
  return ok;
}

// ---------------------------------------------------------------- shadows

void GlRenderer::render_shadows() {
  // Both slots are reset before the early return, so a frame with fewer shadow lights does not
  // keep the splits and biases of the previous one.
  for (int slot = 0; slot < 2; ++slot) {
    ubo_.shadow_split[slot] = glm::vec4(0.0f);
    ubo_.shadow_param[slot] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  }
  if (shadow_count_ == 0) return;
  // Every cascade's draw reads the block; its view_proj is swapped per cascade.
  if (dev_.submit) {
    glBindBuffer(GL_UNIFORM_BUFFER, ubo_buf_);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, ubo_buf_);
    // Pushes the casters' depth away from the light, more on steep slopes, so that lit surfaces do
    // not shadow themselves. It is switched on directly in GL, so the end of this method has to
    // switch it off again.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
  }
  bool uploaded = false;
  for (int slot = 0; slot < shadow_count_; ++slot) {
    ShadowLight& sl = shadow_lights_[slot];
    int n = sl.cascades;
    // Tiles are 1024 texels square, two to a row. One cascade needs a 1024x1024 atlas, two need
    // 2048x1024 and four need 2048x2048.
    int aw = n >= 2 ? 2048 : 1024, ah = n >= 4 ? 2048 : 1024;
    gl::RenderTarget& atlas = shadow_atlas_[slot];
    // Asked before the atlas is made: a new atlas holds none of the earlier tiles, so each one has
    // to be drawn whatever its stored signature says.
    const bool atlas_was_there = atlas.matches(aw, ah);
    if (!atlas_was_there) atlas.create(dev_, aw, ah, 0, true, 0, true);
    CascadeSetup cs;
    cs.camera_world = camera_->global_transform().to_mat4();
    cs.projection = proj_;
    cs.near = camera_->near;
    // Shadows never reach past the camera's far plane, so the cascades' texels are not spent on
    // distances that cannot be seen.
    cs.max_distance = std::min(sl.light->shadow_max_distance, camera_->far);
    cs.count = n;
    cs.light_dir = sl.light->direction();
    cs.resolution = 1024;
    // Casters stand at most this far up the light's ray from what they
    // shade: enough for the tallest hills of a scene, and not the whole map.
    cs.caster_reach = std::clamp(cs.max_distance, 500.0f, 1000.0f);
    compute_cascades(cs, sl.c);
    // Cascades that are not in use keep a split distance of 1e30, beyond any real view depth.
    glm::vec4 split(1e30f), texel(1.0f);
    for (int c = 0; c < n; ++c) {
      split[c] = sl.c[c].split_far;
      texel[c] = sl.c[c].texel_world;
      int tx = c % 2, ty = c / 2;
      // Takes the cascade's clip space, -1 to 1, to its tile in atlas coordinates, 0 to 1, and
      // depth to 0 to 1 as well. For cascade 3 in a 2048x2048 atlas the centre is 1536 / 2048 =
      // 0.75 and the scale 512 / 2048 = 0.25, so the tile spans 0.5 to 1 on both axes.
      glm::mat4 tile = glm::translate(glm::mat4(1.0f), glm::vec3((tx * 1024 + 512) / float(aw), (ty * 1024 + 512) / float(ah), 0.5f)) *
                       glm::scale(glm::mat4(1.0f), glm::vec3(512.0f / aw, 512.0f / ah, 0.5f));
      // Four matrices are reserved per light whatever its cascade count, so the second light
      // starts at index 4.
      ubo_.shadow_mat[slot * 4 + c] = tile * sl.c[c].view_proj;
    }
    bool blend = sl.light->shadow_blend_splits && tier_ == RendererTier::Desktop;
    ubo_.shadow_split[slot] = split;
    ubo_.shadow_param[slot] = glm::vec4(sl.light->shadow_bias, sl.light->shadow_normal_bias, blend ? 1.0f : 0.0f, float(n));
    ubo_.shadow_texel[slot] = texel;
    ubo_.shadow_atlas[slot] = glm::vec4(1.0f / aw, 1.0f / ah, 0.0f, 0.0f);

    dev_.bind_framebuffer(atlas.fbo);
    dev_.viewport(0, 0, aw, ah);
    // The atlas has depth only. Depth writes must be on here for the tile clears below as well,
    // since glClear obeys the depth mask.
    dev_.set_color_write(false);
    dev_.set_depth(true, true, GL_LEQUAL);
    dev_.set_cull(gl::Device::Cull::None);
    dev_.set_blend(gl::Device::Blend::None);
    // The atlas must not be bound for sampling while it is drawn into.
    dev_.bind_texture(12 + slot, GL_TEXTURE_2D, 0);
    const bool fresh_atlas = !atlas_was_there;
    for (int c = 0; c < n; ++c) {
      dev_.viewport((c % 2) * 1024, (c / 2) * 1024, 1024, 1024);
      if (dev_.submit) {
        // The first cascade of the frame uploads the whole block, later ones only the matrix. The
        // matrix is swapped in a copy, so ubo_ keeps its own view_proj. The buffer on the GPU is
        // left with the last cascade's matrix, so the block has to be uploaded again before
        // anything is drawn from the camera.
        if (!uploaded) {
          FrameUbo tmp = ubo_;
          tmp.view_proj = sl.c[c].view_proj;
          glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameUbo), &tmp);
          uploaded = true;
        } else {
          glBufferSubData(GL_UNIFORM_BUFFER, offsetof(FrameUbo, view_proj), sizeof(glm::mat4), &sl.c[c].view_proj);
        }
      }
      shadow_draws_.clear();
      // The counters run on through the frame, so the shadow statistics are taken as the
      // difference before and after each cascade.
      std::uint64_t before = dev_.counters.draw_calls, before_prims = dev_.counters.primitives;
      // The shadow_* members set from here on are extra inputs to build_draws, valid only for the
      // call below.
      shadow_texel_ = sl.c[c].texel_world;
      shadow_cascade_ = c;
      // The view's slice from the cascade before to this one's end: the
      // camera's projection with those near and far planes.
      const float slice_near = c == 0 ? camera_->near : sl.c[c - 1].split_far, slice_far = sl.c[c].split_far;
      glm::mat4 slice_proj = proj_;
      // Only these two entries of a perspective matrix depend on the near and far planes. With
      // near 1 and far 3 they are -2 and -3: a point at z = -1 gets clip z 2 - 3 = -1 with w 1,
      // and one at z = -3 gets 6 - 3 = 3 with w 3, which are the two ends of the depth range.
      slice_proj[2][2] = -(slice_far + slice_near) / (slice_far - slice_near);
      slice_proj[3][2] = -2.0f * slice_far * slice_near / (slice_far - slice_near);
      const Frustum receivers = Frustum::from_matrix(slice_proj * view_);
      shadow_receivers_ = &receivers;
      shadow_light_dir_ = glm::normalize(cs.light_dir);
      // The direction points down from the light, so -y is the sine of its height above the
      // horizon. The floor of 0.05 keeps the value positive for a light at or below the horizon.
      shadow_sin_elevation_ = std::max(-shadow_light_dir_.y, 0.05f);
      shadow_reach_ = cs.caster_reach;
      build_draws(Frustum::from_matrix(sl.c[c].view_proj), true, shadow_draws_, false);
      // The pointer refers to a local of this loop turn, so it must be cleared before that goes
      // out of scope. The texel size goes back to 0 so that later build_draws calls do not see a
      // cascade's value.
      shadow_receivers_ = nullptr;
      shadow_texel_ = 0.0f;
      std::sort(shadow_draws_.begin(), shadow_draws_.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
      bool animated = false;
      const std::uint64_t sig = shadow_signature(sl.c[c].view_proj, shadow_draws_, &animated);
      ShadowTile& tile = shadow_tiles_[slot][c];
      // A distant cascade's moving casters (flags, carts) move less than a
      // texel between two frames: their tiles are drawn every other frame,
      // distant cascades taking turns.
      const bool distant = sl.c[c].texel_world >= DISTANT_SHADOW_TEXEL;
      // With animated casters, distant cascades 0 and 2 are due on even frames and 1 and 3 on odd
      // ones. This only settles redraws for animation: a changed signature still redraws the tile
      // at once.
      const bool stale = animated && (!distant || (frame_ + std::uint64_t(c)) % 2 == 0);
      // A tile is reused only if it was really drawn before and its signature is the same. With
      // submission off the list still goes through submit(), so that its draws can be counted.
      if (!dev_.submit || fresh_atlas || stale || !tile.valid || tile.signature != sig) {
        if (dev_.submit) {
          // glClear ignores the viewport. Without the scissor it would wipe the whole atlas,
          // including tiles of other cascades that are being kept.
          glEnable(GL_SCISSOR_TEST);
          glScissor((c % 2) * 1024, (c / 2) * 1024, 1024, 1024);
          glClear(GL_DEPTH_BUFFER_BIT);
          glDisable(GL_SCISSOR_TEST);
        }
        submit(shadow_draws_, true);
        // With submission off nothing reached the atlas, so the tile is stored as not valid and
        // the next submitting frame draws it.
        tile = {dev_.submit, sig};
      }
      // The pass is chosen by cascade alone, so the same cascade of both lights is booked under
      // one pass.
      end_pass(RenderPass(int(RenderPass::Shadow0) + c));
      stats_.shadow_draw_calls += dev_.counters.draw_calls - before;
      stats_.shadow_primitives += dev_.counters.primitives - before_prims;
    }
  }
  // Tiles that had no cascade this frame lose their validity and are drawn afresh when they come
  // back. With one light of two cascades these are tiles 2 and 3 of slot 0 and all four of slot 1.
  for (int slot = 0; slot < 2; ++slot)
    for (int c = slot < shadow_count_ ? shadow_lights_[slot].cascades : 0; c < 4; ++c) shadow_tiles_[slot][c].valid = false;
  if (dev_.submit) glDisable(GL_POLYGON_OFFSET_FILL);
  dev_.set_color_write(true);
}

// Two frames with the same signature are taken to give the same depth tile. The animated flag is
// only ever raised here, so the caller must start it at false.
std::uint64_t GlRenderer::shadow_signature(const glm::mat4& view_proj, const std::vector<DrawItem>& items,
                                           bool* animated) {
  // Depth alone is drawn: the order of the draws does not change the tile,
  // so the items are summed (the sort's order among equal keys, and the
  // keys themselves, may change when the scene's structure does).
  std::uint64_t sum = 0;
  for (const DrawItem& it : items) {
    if (it.shader->animated) *animated = true;
    std::uint64_t h = 1469598103934665603ull;
    const std::uint64_t mat_version = it.material ? it.material->version() : 0;
    // Shader, material and vertex array count by identity; the material's version catches a
    // material that was edited in place. Whatever else comes to affect a caster's depth must be
    // added here, or its tile will go stale.
    hash_fields(h, it.shader, it.material, mat_version, it.vao, it.count, it.offset, it.instances, it.fade,
                it.object_revision);
    if (it.xform) hash_bytes(h, it.xform, sizeof(Transform3D));
    // Each hash is stirred before it is added. A sum does not depend on order, and unlike an xor
    // it does not cancel out when two items are identical.
    sum += h * 0x9E3779B97F4A7C15ull + (h >> 29);
  }
  std::uint64_t h = 1469598103934665603ull;
  const std::size_t n = items.size();
  // The cascade's matrix is part of the signature, so a camera move that shifts the cascade
  // redraws its tile even if no caster has moved.
  hash_fields(h, view_proj, n, sum);
  return h;
}

// ---------------------------------------------------------------- sky

void GlRenderer::set_sky_uniforms(GLuint p) {
  // The program p must already be in use, since glUniform writes to the current one. Both users of
  // the sky shader come through here, which keeps the cube and the visible background in
  // agreement.
  SkyMaterial* sky = env_ && env_->sky ? env_->sky.get() : nullptr;
  DirectionalLight3D* sun = sky_sun_;
  // The light's direction points away from the sun and the shader is given the way towards it,
  // hence the minus sign. Without a sun it is straight up, with the energy at 0. The temporary
  // vector lives until the call ends, so taking its address is valid.
  glUniform3fv(U(p, "u_sun_dir"), 1, &(sun ? -sun->direction() : glm::vec3(0, 1, 0))[0]);
  glm::vec3 sc = sun ? lin(sun->color) : glm::vec3(1.0f);
  glUniform3fv(U(p, "u_sun_color"), 1, &sc[0]);
  glUniform1f(U(p, "u_sun_energy"), sun ? sun->energy : 0.0f);
  glUniform1f(U(p, "u_sun_size"), glm::radians(sun ? sun->angular_size : 0.5f));
  glUniform1i(U(p, "u_sun_on"), sun ? 1 : 0);
  float bg_energy = env_ ? env_->background_energy : 1.0f;
  if (sky && sky->kind() == SkyMaterial::Kind::Physical) {
    auto* ps = static_cast<PhysicalSkyMaterial*>(sky);
    glUniform1f(U(p, "u_energy"), ps->energy_multiplier * bg_energy);
    glUniform1f(U(p, "u_rayleigh"), ps->rayleigh_coefficient);
    glUniform3fv(U(p, "u_rayleigh_color"), 1, &lin(ps->rayleigh_color)[0]);
    glUniform1f(U(p, "u_mie"), ps->mie_coefficient);
    glUniform1f(U(p, "u_mie_eccentricity"), ps->mie_eccentricity);
    glUniform3fv(U(p, "u_mie_color"), 1, &lin(ps->mie_color)[0]);
    glUniform1f(U(p, "u_turbidity"), ps->turbidity);
    glUniform1f(U(p, "u_disk_scale"), ps->sun_disk_scale);
    glUniform3fv(U(p, "u_ground"), 1, &lin(ps->ground_color)[0]);
    glUniform1i(U(p, "u_has_night"), ps->night_sky ? 1 : 0);
    glUniform1i(U(p, "u_night"), 0);
    // Without a night texture a black one is bound, so the sampler still has something valid to
    // read.
    GLuint night = texture_or_default(ps->night_sky, "black");
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, night);
  } else if (sky) {
    // Whatever is not Physical is treated as procedural. A new kind of sky needs its own branch
    // here, in the hash of update_sky_cube and wherever the program is chosen.
    auto* ps = static_cast<ProceduralSkyMaterial*>(sky);
    glUniform1f(U(p, "u_energy"), ps->energy_multiplier * bg_energy);
    glUniform3fv(U(p, "u_top"), 1, &lin(ps->sky_top_color)[0]);
    glUniform3fv(U(p, "u_horizon"), 1, &lin(ps->sky_horizon_color)[0]);
    glUniform1f(U(p, "u_sky_curve"), ps->sky_curve);
    glUniform3fv(U(p, "u_ground_bottom"), 1, &lin(ps->ground_bottom_color)[0]);
    glUniform3fv(U(p, "u_ground_horizon"), 1, &lin(ps->ground_horizon_color)[0]);
    glUniform1f(U(p, "u_ground_curve"), ps->ground_curve);
    glUniform1f(U(p, "u_sun_angle_max"), glm::radians(ps->sun_angle_max));
    glUniform1f(U(p, "u_sun_curve"), ps->sun_curve);
  }
  // The night texture was bound behind the device's back, so its record of bindings must be
  // dropped. The program itself stays current in GL.
  dev_.invalidate();
}

void GlRenderer::update_sky_cube() {
  if (!sky_cube_) {
    glGenTextures(1, &sky_cube_);
    // Work on the cube goes through the upload unit, which leaves the units that the passes sample
    // from alone.
    glActiveTexture(GL_TEXTURE0 + gl::UPLOAD_UNIT);
    glBindTexture(GL_TEXTURE_CUBE_MAP, sky_cube_);
    for (int f = 0; f < 6; ++f)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA16F, sky_size_, sky_size_, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    glGenFramebuffers(1, &sky_fbo_);
    // Six faces at 8 bytes per RGBA16F texel, and a third more for the mip chain. At a size of 128
    // that is 786432 bytes for the faces and 1048576 in all.
    dev_.video_memory += 6 * sky_size_ * sky_size_ * 8 * 4 / 3;
    // Replaces the stored hash so that the new, still empty cube does not pass for one already
    // drawn.
    sky_hash_ = 1;
    dev_.invalidate();
  }
  // Redraw only when something the sky shows has changed.
  std::uint64_t h = 1469598103934665603ull;
  // The sky stays null for any other kind of background, and the cube is then filled with the flat
  // background colour.
  SkyMaterial* sky = env_ && env_->background == Environment::Background::Sky && env_->sky ? env_->sky.get() : nullptr;
  hash_bytes(h, &sky, sizeof sky);
  if (sky) {
    // The fields are hashed as well as the version, so a value written straight into the material
    // also triggers a redraw. A new sky parameter that shows in the cube has to join the list
    // below.
    std::uint64_t v = sky->version();
    hash_bytes(h, &v, sizeof v);
    if (sky->kind() == SkyMaterial::Kind::Physical) {
      auto* ps = static_cast<PhysicalSkyMaterial*>(sky);
      const Texture* night = ps->night_sky.get();
      hash_fields(h, ps->rayleigh_coefficient, ps->rayleigh_color, ps->mie_coefficient, ps->mie_eccentricity,
                  ps->mie_color, ps->turbidity, ps->sun_disk_scale, ps->ground_color, ps->energy_multiplier, night);
    } else {
      auto* ps = static_cast<ProceduralSkyMaterial*>(sky);
      hash_fields(h, ps->sky_top_color, ps->sky_horizon_color, ps->sky_curve, ps->ground_bottom_color,
                  ps->ground_horizon_color, ps->ground_curve, ps->sun_angle_max, ps->sun_curve, ps->energy_multiplier);
    }
    if (sky_sun_) {
      glm::vec3 d = sky_sun_->direction();
      hash_bytes(h, &d, sizeof d);
      hash_bytes(h, &sky_sun_->color, sizeof sky_sun_->color);
      hash_bytes(h, &sky_sun_->energy, sizeof(float));
    }
    hash_bytes(h, &env_->background_energy, sizeof(float));
  } else {
    glm::vec3 bg = env_ ? lin(env_->background_color) * env_->background_energy : glm::vec3(0.0f);
    hash_bytes(h, &bg, sizeof bg);
  }
  // Leaves before the hash is stored when submission is off, so the change is still pending for
  // the next frame that does submit.
  if (h == sky_hash_ || !dev_.submit) return;
  sky_hash_ = h;
  glBindFramebuffer(GL_FRAMEBUFFER, sky_fbo_);
  glViewport(0, 0, sky_size_, sky_size_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Clears obey the colour mask too, so it must be open for the flat colour as well as for the
  // drawn sky.
  glColorMask(1, 1, 1, 1);
  // The faces in the order of GL's face constants, +X, -X, +Y, -Y, +Z, -Z, with the up vectors
  // that cube map sampling expects. A different up vector would turn or mirror a face against its
  // neighbours.
  static const glm::vec3 dirs[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  static const glm::vec3 ups[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
  // Stays 0 without a sky and also when the sky program failed to build. In both cases the faces
  // are cleared to the background colour.
  GLuint p = 0;
  if (sky) {
    bool phys = sky->kind() == SkyMaterial::Kind::Physical;
    p = builtin_program(phys ? "sky_physical" : "sky_procedural", builtin::FULLSCREEN_VS,
                        phys ? "#define PHYSICAL\n" : "#define PROCEDURAL\n", builtin::SKY_FS);
  }
  // A square view of 90 degrees covers exactly one face, so the six meet without gaps or overlap.
  glm::mat4 proj = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 10.0f);
  if (p) {
    glUseProgram(p);
    set_sky_uniforms(p);
    // The cube is drawn without the sun's disc and the background with it. Both use the same
    // stored program, and uniforms stay in a program between draws, so each side has to set this
    // value itself.
    glUniform1i(U(p, "u_sun_disc"), 0);
  }
  glBindVertexArray(empty_vao_);
  glm::vec3 bg = env_ ? lin(env_->background_color) * env_->background_energy : glm::vec3(0.05f);
  for (int f = 0; f < 6; ++f) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, sky_cube_, 0);
    if (p) {
      glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dirs[f], ups[f]);
      glm::mat4 inv = glm::inverse(proj * view);
      glUniformMatrix4fv(U(p, "u_inv_vp"), 1, GL_FALSE, &inv[0][0]);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    } else {
      glClearColor(bg.r, bg.g, bg.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  }
  // The mips can only be built once all six faces are drawn. run_post passes their range to the
  // resolve shader.
  glActiveTexture(GL_TEXTURE0 + gl::UPLOAD_UNIT);
  glBindTexture(GL_TEXTURE_CUBE_MAP, sky_cube_);
  glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  dev_.invalidate();
}

void GlRenderer::draw_sky_background() {
  if (!env_ || env_->background != Environment::Background::Sky || !env_->sky) return;
  bool phys = env_->sky->kind() == SkyMaterial::Kind::Physical;
  GLuint p = builtin_program(phys ? "sky_physical" : "sky_procedural", builtin::FULLSCREEN_VS,
                             phys ? "#define PHYSICAL\n" : "#define PROCEDURAL\n", builtin::SKY_FS);
  if (!p) return;
  dev_.use_program(p);
  // Depth is tested but not written: the sky stays behind the geometry, and the depth that fog,
  // occlusion and labels read later is left as the scene made it.
  dev_.set_depth(true, false, GL_LEQUAL);
  dev_.set_cull(gl::Device::Cull::None);
  dev_.set_blend(gl::Device::Blend::None);
  if (dev_.submit) {
    // This call drops the device's record of state but unbinds neither the program nor the target,
    // so the draw below still uses them.
    set_sky_uniforms(p);
    glUniform1i(U(p, "u_sun_disc"), 1);
    glm::mat4 inv = glm::inverse(view_proj_);
    glUniformMatrix4fv(U(p, "u_inv_vp"), 1, GL_FALSE, &inv[0][0]);
  }
  fullscreen();
}

// ---------------------------------------------------------------- post

void GlRenderer::run_post(float delta) {
  // The image passes from hdr_ to resolved_ (fog and occlusion), then through optional exposure
  // and glow passes that read resolved_, and by tone mapping into final_, with ldr_ in between
  // when FXAA is on. Each step reads what the one before wrote, so their order is fixed.
  const Environment* e = env_;
  // Occlusion and fog work out positions from the depth buffer, which takes a camera. Without one
  // they are all off and the resolve pass still runs.
  bool has_depth = camera_ != nullptr;
  dev_.set_depth(false, false);
  dev_.set_cull(gl::Device::Cull::None);
  dev_.set_blend(gl::Device::Blend::None);
  bool ao_on = e && e->ssao_enabled && tier_ == RendererTier::Desktop && has_depth && ao_.fbo;
  if (ao_on) {
    GLuint p = builtin_program("ssao", builtin::FULLSCREEN_VS, "", builtin::SSAO_FS);
    dev_.bind_framebuffer(ao_.fbo);
    dev_.viewport(0, 0, ao_.width(), ao_.height());
    dev_.use_program(p);
    if (dev_.submit) {
      glUniform1i(U(p, "u_depth"), 0);
      glUniformMatrix4fv(U(p, "u_proj"), 1, GL_FALSE, &proj_[0][0]);
      glm::mat4 ip = glm::inverse(proj_);
      glUniformMatrix4fv(U(p, "u_inv_proj"), 1, GL_FALSE, &ip[0][0]);
      glUniform1f(U(p, "u_radius"), e->ssao_radius);
      glUniform1f(U(p, "u_intensity"), e->ssao_intensity);
    }
    dev_.bind_texture(0, GL_TEXTURE_2D, hdr_.depth);
    fullscreen();
  }
  // Fog, fog volumes and ambient occlusion into the resolved image.
  {
    bool fog_on = e && e->fog_enabled && has_depth;
    bool vol_on = e && e->volumetric_fog_enabled && tier_ == RendererTier::Desktop && has_depth;
    // Each combination of the three switches is its own program, compiled when first needed. The
    // defines are part of the key, so the variants do not replace one another.
    std::string defs = std::string(fog_on ? "#define FOG\n" : "") + (ao_on ? "#define AO\n" : "") +
                       (vol_on ? "#define VOLUMES\n" : "");
    GLuint p = builtin_program("resolve" + defs, builtin::FULLSCREEN_VS, defs, builtin::RESOLVE_FS);
    dev_.bind_framebuffer(resolved_.fbo);
    dev_.viewport(0, 0, size_.x, size_.y);
    dev_.use_program(p);
    dev_.bind_texture(0, GL_TEXTURE_2D, hdr_.color);
    dev_.bind_texture(1, GL_TEXTURE_2D, hdr_.depth);
    // With occlusion off the unit is given the colour image, so the sampler has a valid texture
    // even though u_ao_on is 0.
    dev_.bind_texture(2, GL_TEXTURE_2D, ao_on ? ao_.color : hdr_.color);
    dev_.bind_texture(3, GL_TEXTURE_CUBE_MAP, sky_cube_);
    if (dev_.submit) {
      glUniform1i(U(p, "u_color"), 0);
      glUniform1i(U(p, "u_depth"), 1);
      glUniform1i(U(p, "u_ao"), 2);
      glUniform1i(U(p, "u_sky"), 3);
      glm::mat4 inv = glm::inverse(view_proj_);
      glUniformMatrix4fv(U(p, "u_inv_vp"), 1, GL_FALSE, &inv[0][0]);
      glUniform3fv(U(p, "u_cam"), 1, &cam_pos_[0]);
      glUniform1i(U(p, "u_ao_on"), ao_on ? 1 : 0);
      bool fog = e && e->fog_enabled && has_depth;
      glUniform1i(U(p, "u_fog_on"), fog ? 1 : 0);
      // The index of the last mip level, not the count.
      glUniform1f(U(p, "u_sky_mips"), float(sky_mips_ - 1));
      glm::vec3 sun_dir = sky_sun_ ? -sky_sun_->direction() : glm::vec3(0, 1, 0);
      glm::vec3 sun_col = sky_sun_ ? lin(sky_sun_->color) * sky_sun_->energy : glm::vec3(0.0f);
      if (fog) {
        glm::vec3 fc = lin(e->fog_light_color) * e->fog_light_energy;
        glUniform3fv(U(p, "u_fog_color"), 1, &fc[0]);
        glUniform1f(U(p, "u_fog_density"), e->fog_density);
        glUniform1f(U(p, "u_fog_aerial"), e->fog_aerial_perspective);
        glUniform1f(U(p, "u_fog_sky_affect"), e->fog_sky_affect);
        glUniform1f(U(p, "u_fog_height"), e->fog_height);
        glUniform1f(U(p, "u_fog_height_density"), e->fog_height_density);
        glUniform3fv(U(p, "u_sun_dir"), 1, &sun_dir[0]);
        glm::vec3 scatter = sun_col * e->fog_sun_scatter;
        glUniform3fv(U(p, "u_sun_scatter"), 1, &scatter[0]);
      }
      // Fog volumes (desktop tier, with volumetric fog on).
      int nv = 0;
      // The same condition as vol_on above. The two must stay alike, since that one decides
      // whether the program was compiled with VOLUMES and this one whether its uniforms are
      // filled.
      bool vol = e && e->volumetric_fog_enabled && tier_ == RendererTier::Desktop && has_depth;
      if (vol) {
        glm::mat4 inv_m[8];
        glm::vec4 prm[8];
        glm::vec3 alb[8];
        Frustum fr = Frustum::from_matrix(view_proj_);
        for (auto* fv : fog_volumes_) {
          // The first eight volumes that pass the tests are used, in list order. Hidden, empty or
          // off-screen ones take up no place. The limit is the size of the arrays above.
          if (nv >= 8) break;
          if (!fv->is_visible_in_tree() || fv->density <= 0.0f) continue;
          // A volume is a unit cube scaled to its size. The floor of 0.001 keeps a flat volume's
          // matrix invertible, which the inverse below needs.
          Transform3D t = fv->global_transform() * Transform3D::scaled(glm::max(fv->size, glm::vec3(1e-3f)));
          Aabb box = Aabb{glm::vec3(-0.5f), glm::vec3(1.0f)}.transformed(t);
          if (!box_in_frustum(fr, box.center(), box.size * 0.5f)) continue;
          // Takes a world position into the unit cube, where inside means -0.5 to 0.5 on each
          // axis. In an unrotated volume 4 wide, a point 1 from the centre lands at 0.25.
          inv_m[nv] = t.inverse().to_mat4();
          prm[nv] = glm::vec4(fv->density, fv->edge_fade, 0.0f, 0.0f);
          alb[nv] = lin(fv->albedo);
          ++nv;
        }
        if (nv) {
          glUniformMatrix4fv(U(p, "u_vol_inv"), nv, GL_FALSE, &inv_m[0][0][0]);
          glUniform4fv(U(p, "u_vol_param"), nv, &prm[0][0]);
          glUniform3fv(U(p, "u_vol_albedo"), nv, &alb[0][0]);
        }
        glUniform1f(U(p, "u_vfog_density"), e->volumetric_fog_density);
        glUniform1f(U(p, "u_vfog_length"), e->volumetric_fog_length);
        glm::vec3 va = lin(e->volumetric_fog_albedo);
        glUniform3fv(U(p, "u_vfog_albedo"), 1, &va[0]);
        // The haze scatters the ambient light and a share of the sun.
        glm::vec3 light = glm::vec3(ubo_.ambient) * (1.0f - ubo_.ambient.w) * ubo_.env.x + sun_col * 0.15f +
                          glm::vec3(0.35f) * ubo_.env.x * ubo_.ambient.w;
        glUniform3fv(U(p, "u_vol_light"), 1, &light[0]);
      } else {
        glUniform1f(U(p, "u_vfog_density"), 0.0f);
      }
      glUniform1i(U(p, "u_vol_count"), nv);
      // After this the device no longer assumes anything about the bindings, so program, target,
      // viewport and textures are all stated again for the draw.
      dev_.invalidate();
      dev_.use_program(p);
      dev_.bind_framebuffer(resolved_.fbo);
      dev_.viewport(0, 0, size_.x, size_.y);
      dev_.bind_texture(0, GL_TEXTURE_2D, hdr_.color);
      dev_.bind_texture(1, GL_TEXTURE_2D, hdr_.depth);
      dev_.bind_texture(2, GL_TEXTURE_2D, ao_on ? ao_.color : hdr_.color);
      dev_.bind_texture(3, GL_TEXTURE_CUBE_MAP, sky_cube_);
    }
    fullscreen();
  }
  // Automatic exposure: mean log luminance, adapted over time.
  bool auto_exp = cam_attr_ && cam_attr_->auto_exposure_enabled;
  float exposure = (e ? e->tonemap_exposure : 1.0f) * (cam_attr_ ? cam_attr_->exposure_multiplier : 1.0f);
  if (auto_exp) {
    GLuint pl = builtin_program("luminance", builtin::FULLSCREEN_VS, "", builtin::LUMINANCE_FS);
    dev_.bind_framebuffer(lum_.fbo);
    dev_.viewport(0, 0, 64, 64);
    dev_.use_program(pl);
    dev_.bind_texture(0, GL_TEXTURE_2D, resolved_.color);
    if (dev_.submit) glUniform1i(U(pl, "u_color"), 0);
    fullscreen();
    if (dev_.submit) {
      glActiveTexture(GL_TEXTURE0 + gl::UPLOAD_UNIT);
      // Building the mips is what averages the 64x64 luminance image down to a single texel. It
      // has to follow the draw above and come before the adaptation pass.
      glBindTexture(GL_TEXTURE_2D, lum_.color);
      glGenerateMipmap(GL_TEXTURE_2D);
      dev_.invalidate();
    }
    GLuint pa = builtin_program("adapt", builtin::FULLSCREEN_VS, "", builtin::ADAPT_FS);
    // The two 1x1 images take turns: the previous result is read while the other is written, since
    // a texture must not be sampled while it is being drawn into.
    int next = 1 - adapt_index_;
    dev_.bind_framebuffer(adapted_[next].fbo);
    dev_.viewport(0, 0, 1, 1);
    dev_.use_program(pa);
    dev_.bind_texture(0, GL_TEXTURE_2D, lum_.color);
    dev_.bind_texture(1, GL_TEXTURE_2D, adapted_[adapt_index_].color);
    if (dev_.submit) {
      glUniform1i(U(pa, "u_lum"), 0);
      glUniform1i(U(pa, "u_prev"), 1);
      // Level 6 of a 64x64 image is its 1x1 level, as 64 halves six times to 1. If the size of
      // lum_ changes, this must change with it.
      glUniform1f(U(pa, "u_lod"), 6.0f);
      // An exponential approach, so the speed does not depend on the frame rate. With speed 0.5
      // and a frame of 0.016 s the rate is 1 - exp(-0.016), about 0.016. With no valid history the
      // rate is 1 and the exposure jumps straight to its target.
      float rate = adapt_valid_ ? 1.0f - std::exp(-std::max(delta, 0.0f) * cam_attr_->auto_exposure_speed * 2.0f) : 1.0f;
      glUniform1f(U(pa, "u_rate"), rate);
      // Sensitivity and luminance run opposite ways: a maximum sensitivity of 800 gives the lowest
      // luminance, 0.125, and a minimum of 100 gives the highest, 1. The min and max below keep
      // the range in order even if the two settings are swapped.
      float min_l = 100.0f / std::max(cam_attr_->auto_exposure_max_sensitivity, 1e-3f);
      float max_l = 100.0f / std::max(cam_attr_->auto_exposure_min_sensitivity, 1e-3f);
      glUniform1f(U(pa, "u_min_lum"), std::min(min_l, max_l));
      glUniform1f(U(pa, "u_max_lum"), std::max(min_l, max_l));
    }
    fullscreen();
    // Flipped only after the draw, so that tone mapping below reads the value just written.
    adapt_index_ = next;
    adapt_valid_ = true;
  } else {
    // Forgets the history, so that exposure does not creep up from an old value when it is
    // switched on again.
    adapt_valid_ = false;
  }
  // Glow: bright parts blurred over a chain of smaller images.
  bool glow = e && e->glow_enabled && !glow_down_.empty();
  if (glow) {
    GLuint pf = builtin_program("glow_pre", builtin::FULLSCREEN_VS, "", builtin::GLOW_PREFILTER_FS);
    GLuint pd = builtin_program("glow_down", builtin::FULLSCREEN_VS, "", builtin::GLOW_DOWN_FS);
    GLuint pu = builtin_program("glow_up", builtin::FULLSCREEN_VS, "", builtin::GLOW_UP_FS);
    auto& d0 = *glow_down_[0];
    dev_.bind_framebuffer(d0.fbo);
    dev_.viewport(0, 0, d0.width(), d0.height());
    dev_.use_program(pf);
    dev_.bind_texture(0, GL_TEXTURE_2D, resolved_.color);
    if (dev_.submit) {
      glUniform1i(U(pf, "u_color"), 0);
      glUniform2f(U(pf, "u_texel"), 1.0f / size_.x, 1.0f / size_.y);
      glUniform1f(U(pf, "u_threshold"), e->glow_hdr_threshold);
      glUniform1f(U(pf, "u_bloom"), e->glow_bloom);
      // Under automatic exposure the bright-part filter is given 1 instead of the manual exposure.
      glUniform1f(U(pf, "u_exposure"), auto_exp ? 1.0f : exposure);
    }
    fullscreen();
    dev_.use_program(pd);
    if (dev_.submit) glUniform1i(U(pd, "u_src"), 0);
    // Each level is drawn from the one before, so the blur widens step by step. The texel size is
    // that of the source, not the target.
    for (int i = 1; i < GLOW_LEVELS; ++i) {
      auto& src = *glow_down_[i - 1];
      auto& dst = *glow_down_[i];
      dev_.bind_framebuffer(dst.fbo);
      dev_.viewport(0, 0, dst.width(), dst.height());
      dev_.bind_texture(0, GL_TEXTURE_2D, src.color);
      if (dev_.submit) glUniform2f(U(pd, "u_texel"), 1.0f / src.width(), 1.0f / src.height());
      fullscreen();
    }
    dev_.use_program(pu);
    if (dev_.submit) {
      glUniform1i(U(pu, "u_src"), 0);
      glUniform1i(U(pu, "u_base"), 1);
    }
    // Going back up, each step joins the smaller result so far with the downsampled image of its
    // own size. Level 3 takes down 4 and down 3, level 2 takes up 3 and down 2, and so on until up
    // 0 holds the whole glow.
    GLuint smaller = glow_down_[GLOW_LEVELS - 1]->color;
    for (int i = GLOW_LEVELS - 2; i >= 0; --i) {
      auto& dst = *glow_up_[i];
      auto& small = *glow_down_[i + 1];
      dev_.bind_framebuffer(dst.fbo);
      dev_.viewport(0, 0, dst.width(), dst.height());
      dev_.bind_texture(0, GL_TEXTURE_2D, smaller);
      dev_.bind_texture(1, GL_TEXTURE_2D, glow_down_[i]->color);
      // The smaller source is a down image in the first step and an up image after that. Both
      // chains have the same sizes, so the down image's size serves for either.
      if (dev_.submit) glUniform2f(U(pu, "u_texel"), 1.0f / small.width(), 1.0f / small.height());
      fullscreen();
      smaller = dst.color;
    }
  }
  // Tone mapping and colour adjustment into the picture the visitor sees.
  int mapper = e ? int(e->tonemap) : 0;
  bool fxaa = e && e->fxaa_enabled && tier_ == RendererTier::Desktop && ldr_.fbo;
  std::string tdefs = "#define MAPPER " + std::to_string(mapper) + "\n" + (glow ? "#define GLOW\n" : "") +
                      (auto_exp ? "#define AUTO\n" : "") + (e && e->adjustment_enabled ? "#define ADJUST\n" : "") +
                      (fxaa ? "#define LUMA_ALPHA\n" : "");
  GLuint pt = builtin_program("tonemap" + tdefs, builtin::FULLSCREEN_VS, tdefs, builtin::TONEMAP_FS);
  // With FXAA on the tone-mapped picture goes to ldr_ first, because the FXAA pass needs it as a
  // texture while it writes final_.
  dev_.bind_framebuffer(fxaa ? ldr_.fbo : final_.fbo);
  dev_.viewport(0, 0, size_.x, size_.y);
  dev_.use_program(pt);
  dev_.bind_texture(0, GL_TEXTURE_2D, resolved_.color);
  dev_.bind_texture(1, GL_TEXTURE_2D, glow ? glow_up_[0]->color : resolved_.color);
  dev_.bind_texture(2, GL_TEXTURE_2D, adapted_[adapt_index_].color);
  if (dev_.submit) {
    glUniform1i(U(pt, "u_color"), 0);
    glUniform1i(U(pt, "u_glow"), 1);
    glUniform1i(U(pt, "u_adapted"), 2);
    glUniform1i(U(pt, "u_glow_on"), glow ? 1 : 0);
    // The chain sums its levels; the intensity is per level on average.
    glUniform1f(U(pt, "u_glow_intensity"), glow ? e->glow_intensity * e->glow_strength / float(GLOW_LEVELS - 1) : 0.0f);
    glUniform1f(U(pt, "u_exposure"), exposure);
    glUniform1i(U(pt, "u_auto"), auto_exp ? 1 : 0);
    glUniform1f(U(pt, "u_auto_scale"), auto_exp ? cam_attr_->auto_exposure_scale : 1.0f);

    // The floor keeps a white point of 0 from reaching the shader.
    glUniform1f(U(pt, "u_white"), e ? std::max(e->tonemap_white, 1e-3f) : 1.0f);
    glUniform1i(U(pt, "u_adjust"), e && e->adjustment_enabled ? 1 : 0);
    if (e) glUniform3f(U(pt, "u_bcs"), e->adjustment_brightness, e->adjustment_contrast, e->adjustment_saturation);
  }
  fullscreen();
  if (fxaa) {
    GLuint pa = builtin_program("fxaa", builtin::FULLSCREEN_VS, "", builtin::FXAA_FS);
    dev_.bind_framebuffer(final_.fbo);
    dev_.viewport(0, 0, size_.x, size_.y);
    dev_.use_program(pa);
    dev_.bind_texture(0, GL_TEXTURE_2D, ldr_.color);
    if (dev_.submit) {
      glUniform1i(U(pa, "u_color"), 0);
      glUniform2f(U(pa, "u_texel"), 1.0f / float(size_.x), 1.0f / float(size_.y));
    }
    fullscreen();
  }
}

// ---------------------------------------------------------------- labels

void GlRenderer::draw_labels() {
  // Must run after run_post, whose last pass overwrites final_. Labels are therefore neither
  // exposed nor tone mapped, and fog and glow do not touch them.
  if (labels_.empty()) return;
  if (!label_vao_) {
    const float quad[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &label_vao_);
    glGenBuffers(1, &label_vbo_);
    glBindVertexArray(label_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, label_vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    dev_.invalidate();
  }
  struct Item {
    Label3D* l;
    float dist;
  };
  std::vector<Item> items;
  std::uint64_t gen = LabelTextRasterizer::generation();
  for (auto* l : labels_) {
    if (!l->is_visible_in_tree() || l->text.empty() || l->modulate.a <= 0.0f) continue;
    glm::vec3 p = l->global_position();
    glm::vec4 vp = view_ * glm::vec4(p, 1.0f);
    // The camera looks down -z in view space, so -vp.z is the distance in front of it. Labels
    // behind the camera or nearer than the near plane are dropped.
    if (-vp.z < camera_->near) continue;
    auto& c = label_cache_[l];
    // The text is rasterized again only when something that shapes the bitmap changes. Colours are
    // not among the tests, as they are applied as uniforms when drawing.
    if (c.text != l->text || c.font_size != l->font_size || c.outline != l->outline_size || c.generation != gen) {
      LabelBitmap bm = LabelTextRasterizer::get().rasterize(l->text, l->font_size, l->outline_size);
      c.text = l->text;
      c.font_size = l->font_size;
      c.outline = l->outline_size;
      c.generation = gen;
      // The new key is already stored at this point. If no image comes back the label is left
      // without a texture and skipped, and it is not tried again until its text, sizes or the
      // generation change.
      c.texture.reset();
      if (bm.image) {
        c.texture = Texture::from_image(bm.image);
        c.texture->srgb = false;
        c.texture->repeat = false;
        c.size_px = glm::vec2(bm.image->width(), bm.image->height());
      }
    }
    if (!c.texture) continue;
    items.push_back({l, -vp.z});
  }
  if (items.empty()) return;
  // Depth-tested labels first (far to near), then those over everything by
  // render priority.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    // Render priority counts only among labels without a depth test. Equal priorities, and all
    // depth-tested labels, fall back to far before near, which blending needs.
    if (a.l->no_depth_test != b.l->no_depth_test) return !a.l->no_depth_test;
    if (a.l->no_depth_test && a.l->render_priority != b.l->render_priority) return a.l->render_priority < b.l->render_priority;
    return a.dist > b.dist;
  });
  GLuint p = builtin_program("label", builtin::LABEL_VS, "", builtin::LABEL_FS);
  dev_.bind_framebuffer(final_.fbo);
  dev_.viewport(0, 0, size_.x, size_.y);
  dev_.use_program(p);
  dev_.bind_vao(label_vao_);
  dev_.set_cull(gl::Device::Cull::None);
  dev_.set_blend(gl::Device::Blend::PremultipliedMix);
  if (dev_.submit) {
    glUniform1i(U(p, "u_tex"), 0);
    glUniformMatrix4fv(U(p, "u_view"), 1, GL_FALSE, &view_[0][0]);
    glUniformMatrix4fv(U(p, "u_proj"), 1, GL_FALSE, &proj_[0][0]);
  }
  GLint l_anchor = U(p, "u_anchor"), l_size = U(p, "u_size"), l_offset = U(p, "u_offset"), l_fixed = U(p, "u_fixed"),
        l_color = U(p, "u_color"), l_outline = U(p, "u_outline");
  for (auto& it : items) {
    Label3D* l = it.l;
    auto& c = label_cache_[l];
    auto* gt = gl::upload_texture(dev_, *c.texture);
    if (!gt) continue;
    // Depth is not written, so labels do not cut each other out at their transparent edges; the
    // sorted order alone settles how they overlap.
    dev_.set_depth(!l->no_depth_test, false, GL_LEQUAL);
    dev_.bind_texture(0, GL_TEXTURE_2D, gt->id);
    if (dev_.submit) {
      glm::vec3 a = l->global_position();
      glUniform3fv(l_anchor, 1, &a[0]);
      // Pixels become world units: a bitmap 200 pixels wide with a pixel size of 0.005 is 1 unit
      // wide.
      glm::vec2 sz = c.size_px * l->pixel_size;
      glUniform2f(l_size, sz.x, sz.y);
      glUniform2f(l_offset, l->offset.x * l->pixel_size, l->offset.y * l->pixel_size);
      glUniform1i(l_fixed, l->fixed_size ? 1 : 0);
      glUniform4fv(l_color, 1, &l->modulate[0]);
      glUniform4fv(l_outline, 1, &l->outline_modulate[0]);
    }
    dev_.draw_arrays(GL_TRIANGLES, 6);
  }
  dev_.set_depth(false, false);
}

// ---------------------------------------------------------------- canvas

void GlRenderer::draw_canvas(const std::vector<const CanvasDrawList*>& canvas, glm::ivec2 size) {
  if (canvas.empty()) return;
  if (!canvas_vao_) {
    glGenVertexArrays(1, &canvas_vao_);
    glGenBuffers(1, &canvas_vbo_);
    glGenBuffers(1, &canvas_ibo_);
    glBindVertexArray(canvas_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvas_vbo_);
    glEnableVertexAttribArray(0);
    // An attribute pointer remembers the buffer bound at the time, so canvas_vbo_ has to be bound
    // before these calls. Refilling that buffer later does not disturb them.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<const void*>(offsetof(CanvasVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<const void*>(offsetof(CanvasVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex), reinterpret_cast<const void*>(offsetof(CanvasVertex, color)));
    // The index buffer's binding is part of the vertex array, so it is made while canvas_vao_ is
    // bound. The index uploads below rely on that array being bound again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvas_ibo_);
    glBindVertexArray(0);
    dev_.invalidate();
  }
  GLuint p = builtin_program("canvas", builtin::CANVAS_VS, "", builtin::CANVAS_FS);
  dev_.bind_framebuffer(final_.fbo);
  dev_.viewport(0, 0, size.x, size.y);
  dev_.use_program(p);
  dev_.bind_vao(canvas_vao_);
  // There is no depth among canvas items: lists and their commands are painted in the order given,
  // later ones on top.
  dev_.set_depth(false, false);
  dev_.set_cull(gl::Device::Cull::None);
  dev_.set_blend(gl::Device::Blend::Mix);
  GLint u_mode = U(p, "u_mode");
  if (dev_.submit) {
    glUniform2f(U(p, "u_size"), float(size.x), float(size.y));
    glUniform1i(U(p, "u_tex"), 0);
  }
  bool scissor = false;
  for (const CanvasDrawList* list : canvas) {
    if (!list || list->indices.empty() || list->commands.empty()) continue;
    if (dev_.submit) {
      glBindBuffer(GL_ARRAY_BUFFER, canvas_vbo_);
      // Each list replaces the whole contents of the buffers. Draws already issued for an earlier
      // list keep the data they were issued with.
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->vertices.size() * sizeof(CanvasVertex)), list->vertices.data(), GL_STREAM_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->indices.size() * 4), list->indices.data(), GL_STREAM_DRAW);
    }
    for (const CanvasCommand& cmd : list->commands) {
      // A command whose range runs past the list's indices is skipped: first index 6 with count 6
      // would need 12, so a list of 10 does not draw it.
      if (cmd.index_count == 0 || cmd.first_index + cmd.index_count > list->indices.size()) continue;
      // Mode 0 draws without a texture, and it also stands when a texture cannot be uploaded.
      // Coverage textures get 2 whatever their format, 8-bit colour textures marked sRGB get 3 and
      // other textures 1.
      int mode = 0;
      if (cmd.texture) {
        auto* gt = gl::upload_texture(dev_, *cmd.texture);
        if (gt) {
          dev_.bind_texture(0, GL_TEXTURE_2D, gt->id);
          const Image* img = cmd.texture->image().get();
          bool srgb_fmt = cmd.texture->srgb && img &&
                          (img->format() == Image::Format::RGB8 || img->format() == Image::Format::RGBA8);
          mode = cmd.coverage_texture ? 2 : srgb_fmt ? 3 : 1;
        }
      }
      if (dev_.submit) {
        glUniform1i(u_mode, mode);
        // A negative clip width means no clipping, while a width of 0 is a real clip that hides
        // everything.
        if (cmd.clip.z >= 0) {
          if (!scissor) glEnable(GL_SCISSOR_TEST);
          scissor = true;
          // The canvas counts y from the top and GL's scissor from the bottom. In a canvas 600
          // high, a clip at y 100 with height 50 starts at 600 - 100 - 50 = 450.
          glScissor(cmd.clip.x, size.y - cmd.clip.y - cmd.clip.w, std::max(cmd.clip.z, 0), std::max(cmd.clip.w, 0));
        } else if (scissor) {
          glDisable(GL_SCISSOR_TEST);
          scissor = false;
        }
      }
      // The offset is in bytes and the indices are 4 bytes each, so first index 6 starts at byte
      // 24.
      dev_.draw_elements(GLsizei(cmd.index_count), std::uintptr_t(cmd.first_index) * 4, 1);
    }
  }
  // The scissor is set outside the device's record. Left on, it would cut off later clears and
  // draws.
  if (scissor && dev_.submit) glDisable(GL_SCISSOR_TEST);
}

}  // namespace eng
