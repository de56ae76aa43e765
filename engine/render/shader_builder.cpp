/*
 * Assembles complete GLSL vertex and fragment sources around the small functions a shader file
 * supplies. Fixed text declares the inputs and upper-case variables, the file's own code reads and
 * writes those variables, and a fixed main() runs before and after it to fill defaults, transform,
 * light and output. Defines chosen from the pass, render modes and light set cut the shared text
 * down to what one program needs. A second generator writes shader-file text for standard
 * materials from feature bits. Everything here is string building; no GL call is made.
 */
#include "engine/render/shader_builder.h"

#include <sstream>

namespace eng {

// Both stages include this same text, as GL requires matching declarations of a shared block.
// Under std140 the order and types fix each byte offset: the four matrices fill 256 bytes, so
// f_camera starts at 256, f_counts at 304 and f_dir_color at 320. Whatever fills the buffer must
// use the same layout, and inserting a member moves all that follow it. Arrays use vec4 or mat4
// elements, which std140 packs without gaps.
const char* frame_block_glsl() {
  return R"(layout(std140) uniform FrameData {
  mat4 f_view;
  mat4 f_proj;
  mat4 f_view_proj;
  mat4 f_inv_view_proj;
  vec4 f_camera;        // xyz camera position, w time in seconds
  vec4 f_ambient;       // rgb ambient colour (linear), w sky share
  vec4 f_env;           // x ambient energy, y reflection energy (0: none), z sky mip count, w unused
  vec4 f_counts;        // x directional lights, y omni lights, z viewport height, w tan(fov / 2)
  vec4 f_dir_color[4];  // rgb colour times energy (linear), w shadow slot or -1
  vec4 f_dir_dir[4];    // xyz toward the light, w specular
  vec4 f_omni_pos[8];   // xyz position, w range
  vec4 f_omni_color[8]; // rgb colour times energy times fade, w attenuation
  mat4 f_shadow_mat[8]; // slot * 4 + cascade: world -> shadow atlas [0, 1]
  vec4 f_shadow_split[2];
  vec4 f_shadow_param[2]; // x depth bias, y normal bias in texels, z blend on, w cascade count
  vec4 f_shadow_texel[2];
  vec4 f_shadow_atlas[2]; // xy size of one atlas texel
  vec4 f_interior_lo[4];  // xyz box low corner, w the sky's share inside
  vec4 f_interior_hi[4];  // xyz box high corner
  vec4 f_opening[12];     // xyz centre of an opening into them, w 1 / reach^2
  vec4 f_opening_in[12];  // xyz the way into the interior, w 1 / the depth of full light
  vec4 f_interior_counts; // x boxes, y openings
};
)";
}

namespace {

// The two colour conversions compute both curve parts and let step() pick one per channel, which
// avoids branches. In unpack_rgb the code 16744448 (ff8000) splits into 255, 128 and 0, giving
// about (1.0, 0.502, 0.0). The upper-case names at the end are macros over the frame block, so a
// shader file can read them but must not declare variables with these names.
const char* COMMON_HELPERS = R"(
#define PI 3.14159265358979
vec3 srgb_to_linear(vec3 c) { return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c)); }
vec3 linear_to_srgb(vec3 c) { return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c)); }
// r * 65536 + g * 256 + b packed into one real -> colour in [0, 1].
vec3 unpack_rgb(float code) {
  // A quarter, not a half: ffffff + 0.5 would round up to 2^24 in a 32-bit real.
  float v = floor(code + 0.25);
  float r = floor(v / 65536.0);
  float g = floor((v - r * 65536.0) / 256.0);
  float b = v - r * 65536.0 - g * 256.0;
  return vec3(r, g, b) / 255.0;
}
#define TIME f_camera.w
#define CAMERA_POSITION f_camera.xyz
#define VIEW_MATRIX f_view
#define PROJECTION_MATRIX f_proj
)";

// Writes one uniform per parameter and global, under the name the shader file gives; a Float
// called speed becomes "uniform highp float speed;". The same text goes into both stages. Explicit
// highp matters on GLES, where the default int precision differs between stages and a uniform
// declared in both must agree in precision; bool takes no qualifier. u_fade is added for every
// program because the fixed fragment main() reads it.
std::string param_uniforms(const ShaderFile& f) {
  std::string s;
  for (const auto& p : f.params) {
    switch (p.type) {
      case ShaderParamType::Bool: s += "uniform bool " + p.name + ";\n"; break;
      case ShaderParamType::Int: s += "uniform highp int " + p.name + ";\n"; break;
      case ShaderParamType::Float: s += "uniform highp float " + p.name + ";\n"; break;
      case ShaderParamType::Vec2: s += "uniform highp vec2 " + p.name + ";\n"; break;
      case ShaderParamType::Vec3: s += "uniform highp vec3 " + p.name + ";\n"; break;
      case ShaderParamType::Vec4:
      case ShaderParamType::Color: s += "uniform highp vec4 " + p.name + ";\n"; break;
      case ShaderParamType::FloatArray:
        s += "uniform highp float " + p.name + "[" + std::to_string(p.array_size) + "];\n";
        break;
      case ShaderParamType::Vec2Array:
        s += "uniform highp vec2 " + p.name + "[" + std::to_string(p.array_size) + "];\n";
        break;
      case ShaderParamType::Texture: s += "uniform highp sampler2D " + p.name + ";\n"; break;
    }
  }
  for (const auto& g : f.globals) s += "uniform highp " + g.glsl_type + " " + g.name + ";\n";
  s += "uniform highp float u_fade;\n";
  return s;
}

// Called once per stage, with `out` true for the vertex side, so that both declarations come from
// one list and match. A leading "flat " is cut off and put back before the direction: "flat vec3
// tint" becomes "flat out vec3 tint;" and "flat in vec3 tint;". The declaration should carry no
// semicolon, since one is added.
std::string varyings(const ShaderFile& f, bool out) {
  std::string s;
  for (const auto& v : f.varyings) {
    std::string d = v.decl;
    bool flat = d.rfind("flat ", 0) == 0;
    if (flat) d = d.substr(5);
    s += std::string(flat ? "flat " : "") + (out ? "out " : "in ") + d + ";\n";
  }
  return s;
}

// Locations 0 to 5 hold mesh data and 6 to 10 hold per-instance data; the vertex array setup must
// use the same numbers. Attributes are read-only in GLSL, so the upper-case globals serve as
// writable copies for vertex() to change. They stand before the shader file's code because GLSL
// needs a declaration ahead of its use.
const char* VERTEX_MAIN = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_tangent;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv;
layout(location = 5) in vec2 a_uv2;
layout(location = 6) in vec4 i_row0;
layout(location = 7) in vec4 i_row1;
layout(location = 8) in vec4 i_row2;
layout(location = 9) in vec4 i_color;
layout(location = 10) in vec4 i_custom;
out vec3 p_world;
out vec3 p_local;
out vec3 p_normal;
out vec2 p_uv;
out vec2 p_uv2;
out vec4 p_color;
flat out vec4 p_icolor;
flat out vec4 p_icustom;
vec3 VERTEX;
vec3 NORMAL;
vec3 TANGENT;
vec4 COLOR;
vec2 UV;
vec2 UV2;
vec4 INSTANCE_COLOR;
vec4 INSTANCE_CUSTOM;
int INSTANCE_ID;
mat4 MODEL_MATRIX;
)";

// Instances carry matrix rows while mat4() takes columns, hence the transpose; i_row0 = (1, 0, 0,
// 5) moves x by 5. VERTEX is in object space, and MODEL_MATRIX is applied after vertex(), so
// changes to either take effect. Dividing the normal by the squared scale before multiplying by
// the matrix leaves one division by scale: with scale (2, 1, 1), normal (1, 1, 0) becomes (0.25,
// 1, 0) and then (0.5, 1, 0). The small minimum prevents division by zero on a flattened axis.
const char* VERTEX_TAIL = R"(
void main() {
  MODEL_MATRIX = transpose(mat4(i_row0, i_row1, i_row2, vec4(0.0, 0.0, 0.0, 1.0)));
  VERTEX = a_position;
  NORMAL = a_normal;
  TANGENT = a_tangent.xyz;
  COLOR = a_color;
  UV = a_uv;
  UV2 = a_uv2;
  INSTANCE_COLOR = i_color;
  INSTANCE_CUSTOM = i_custom;
  INSTANCE_ID = gl_InstanceID;
  vertex();
  vec4 world = MODEL_MATRIX * vec4(VERTEX, 1.0);
  mat3 m3 = mat3(MODEL_MATRIX);
  // Normals through the inverse transpose of rotation times scale.
  vec3 s2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
  p_normal = m3 * (NORMAL / max(s2, vec3(1e-12)));
  p_world = world.xyz;
  p_local = VERTEX;
  p_uv = UV;
  p_uv2 = UV2;
  p_color = COLOR;
  p_icolor = INSTANCE_COLOR;
  p_icustom = INSTANCE_CUSTOM;
  gl_Position = f_view_proj * world;
}
)";

// The inputs must repeat the outputs of VERTEX_MAIN in name, type and flat qualifier, or the
// program does not link. The sampler2DShadow uniforms need depth textures with compare mode on, as
// RenderTarget::create sets up when asked for depth comparison. The upper-case variables are the
// exchange between the fixed main() and fragment().
const char* FRAGMENT_HEAD = R"(
in vec3 p_world;
in vec3 p_local;
in vec3 p_normal;
in vec2 p_uv;
in vec2 p_uv2;
in vec4 p_color;
flat in vec4 p_icolor;
flat in vec4 p_icustom;
uniform highp sampler2DShadow u_shadow0;
uniform highp sampler2DShadow u_shadow1;
uniform highp samplerCube u_sky;
vec2 UV;
vec2 UV2;
vec4 COLOR;
vec4 INSTANCE_COLOR;
vec4 INSTANCE_CUSTOM;
vec3 WORLD_POSITION;
vec3 LOCAL_POSITION;
vec3 WORLD_NORMAL;
vec3 VIEW;
bool FRONT_FACING;
vec4 FRAGCOORD;
vec3 ALBEDO;
float ALPHA;
float METALLIC;
float ROUGHNESS;
float SPECULAR;
vec3 NORMAL;
vec3 NORMAL_MAP;
float NORMAL_MAP_DEPTH;
vec3 EMISSION;
float AO;
float ALPHA_SCISSOR;
)";

// Shadow slots go to shadowed lights in order, so SHADOW_MASK 10 gives light 1 slot 0 and light 3
// slot 1; there are two slots, so a mask should set at most two bits. With splits 10, 30, 80, 200,
// depth 28 picks cascade 1, lies 0.9 of the way through it and, if blending is on, mixes in half
// of cascade 2. Depth 190 is 0.95 of the last split, so its shadow is half faded out. Omni light
// reaches zero at its range, which makes the early skip there seamless.
const char* FRAGMENT_LIGHTING = R"(
out vec4 o_color;

float p_dither(vec2 fc) {
  // 4x4 ordered dither, for fading objects in and out without sorting.
  ivec2 p = ivec2(mod(fc, 4.0));
  int i = p.x + p.y * 4;
  const float m[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
  return (m[i] + 0.5) / 16.0;
}

float p_shadow_tap(int slot, vec3 p) {
  if (slot == 0) return texture(u_shadow0, p);
  return texture(u_shadow1, p);
}

float p_shadow_cascade(int slot, int c, vec3 wpos, vec3 n, vec3 l, bool soft) {
  vec4 prm = f_shadow_param[slot];
  float texel = f_shadow_texel[slot][c];
  float nl = clamp(dot(n, l), 0.05, 1.0);
  // Receiver offsets in whole texels, growing as the light grazes the
  // surface (where one texel spans the most depth): along the normal, and
  // toward the light by a share of the slope across a texel (tan, capped
  // at two, so that low sun does not lift shadows off their casters).
  float slope = min(sqrt(1.0 - nl * nl) / nl, 2.0);
  vec3 offset = n * prm.y * texel * (1.0 - nl * 0.5) + l * texel * (prm.x * 8.0 + 0.25 * slope);
  vec4 sp = f_shadow_mat[slot * 4 + c] * vec4(wpos + offset, 1.0);
  vec3 p = sp.xyz / sp.w;
  vec2 d = f_shadow_atlas[slot].xy * 0.75;
#ifdef SHADOW_SOFT
  if (soft) {
    float s = p_shadow_tap(slot, p + vec3(-d.x, -d.y, 0.0)) + p_shadow_tap(slot, p + vec3(d.x, -d.y, 0.0)) +
              p_shadow_tap(slot, p + vec3(-d.x, d.y, 0.0)) + p_shadow_tap(slot, p + vec3(d.x, d.y, 0.0));
    return s * 0.25;
  }
#endif
  return p_shadow_tap(slot, p);
}

float p_shadow(int slot, vec3 wpos, vec3 n, vec3 l, float depth) {
  vec4 splits = f_shadow_split[slot];
  int count = int(f_shadow_param[slot].w + 0.5);
  float last = splits[count - 1];
  if (depth >= last) return 1.0;
  int c = 0;
  for (int i = 0; i < 4; ++i) {
    if (i < count && depth >= splits[i]) c = i + 1;
  }
  if (c >= count) return 1.0;
  float s = p_shadow_cascade(slot, c, wpos, n, l, true);
  float start = c == 0 ? 0.0 : splits[c - 1];
  float edge = (depth - start) / max(splits[c] - start, 1e-3);
  if (((BLEND_MASK >> slot) & 1) != 0 && c + 1 < count && edge > 0.8) {
    float s2 = p_shadow_cascade(slot, c + 1, wpos, n, l, false);
    s = mix(s, s2, (edge - 0.8) / 0.2);
  }
  // The farthest tenth fades out instead of ending on a line.
  float fade = clamp((depth / last - 0.9) * 10.0, 0.0, 1.0);
  return mix(s, 1.0, fade);
}

vec3 p_brdf(vec3 n, vec3 v, vec3 l, vec3 albedo, float rough, float metal, float spec) {
  float nl = max(dot(n, l), 0.0);
  if (nl <= 0.0) return vec3(0.0);
  vec3 h = normalize(l + v);
  float nv = max(dot(n, v), 1e-4);
  // Rounding can put these a hair above 1 where the light is mirrored into
  // the eye, and pow(1 - vh, 5) of a negative number is undefined (NaN).
  float nh = clamp(dot(n, h), 0.0, 1.0);
  float vh = clamp(dot(v, h), 0.0, 1.0);
  float a = max(rough * rough, 0.002);
  float a2 = a * a;
  float dd = nh * nh * (a2 - 1.0) + 1.0;
  float D = a2 / (PI * dd * dd);
  float k = (rough + 1.0) * (rough + 1.0) / 8.0;
  float G = (nl / (nl * (1.0 - k) + k)) * (nv / (nv * (1.0 - k) + k));
  vec3 f0 = mix(vec3(0.16 * spec * spec), albedo, metal);
  vec3 F = f0 + (1.0 - f0) * pow(1.0 - vh, 5.0);
  vec3 specular = D * G * F / (4.0 * nl * nv + 1e-4);
  vec3 diffuse = (1.0 - F) * (1.0 - metal) * albedo / PI;
  return (diffuse + specular) * nl;
}

vec2 p_env_brdf(float nv, float rough) {
  const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
  const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
  vec4 r = rough * c0 + c1;
  float a004 = min(r.x * r.x, exp2(-9.28 * nv)) * r.x + r.y;
  return vec2(-1.04, 1.04) * a004 + r.zw;
}

vec3 p_perturb(vec3 n, vec3 pos, vec2 uv, vec3 map, float depth) {
  // Cotangent frame from screen derivatives: no tangents needed.
  vec3 dp1 = dFdx(pos), dp2 = dFdy(pos);
  vec2 du1 = dFdx(uv), du2 = dFdy(uv);
  vec3 dp2p = cross(dp2, n), dp1p = cross(n, dp1);
  vec3 t = dp2p * du1.x + dp1p * du2.x;
  vec3 b = dp2p * du1.y + dp1p * du2.y;
  float inv = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
  vec3 m = map * 2.0 - 1.0;
  m.xy *= depth;
  return normalize(mat3(t * inv, b * inv, n) * m);
}

vec3 p_light(vec3 n, vec3 v, vec3 albedo, float rough, float metal, float spec, float ao) {
  vec3 col = vec3(0.0);
  float depth = -(f_view * vec4(WORLD_POSITION, 1.0)).z;
  for (int i = 0; i < DIR_LIGHTS; ++i) {
    vec3 l = f_dir_dir[i].xyz;
    vec3 c = f_dir_color[i].rgb;
    float sh = 1.0;
    // Constant once the loop is unrolled: the slot is 0 for the first
    // shadowed light and 1 for the second.
    if (((SHADOW_MASK >> i) & 1) != 0) {
      int slot = (SHADOW_MASK & ((1 << i) - 1)) == 0 ? 0 : 1;
      // Surfaces turned well away from the light are dark already; their
      // shadow lookup would only find themselves.
      sh = mix(1.0, p_shadow(slot, WORLD_POSITION, WORLD_NORMAL, l, depth), step(-0.2, dot(WORLD_NORMAL, l)));
    }
    col += p_brdf(n, v, l, albedo, rough, metal, spec) * c * sh;
  }
#if OMNI_LIGHTS
  int no = int(f_counts.y + 0.5);
  for (int i = 0; i < 8; ++i) {
    if (i >= no) break;
    vec3 d = f_omni_pos[i].xyz - WORLD_POSITION;
    float dist = length(d);
    float range = f_omni_pos[i].w;
    if (dist >= range) continue;
    float nd2 = dist / range;
    nd2 *= nd2;
    nd2 *= nd2;
    float att = max(1.0 - nd2, 0.0);
    att *= att;
    att *= pow(max(dist, 1e-4), -f_omni_color[i].w);
    col += p_brdf(n, v, d / max(dist, 1e-4), albedo, rough, metal, spec) * f_omni_color[i].rgb * att;
  }
#endif
  // Ambient and reflections from the sky's radiance, less where a roofed
  // interior hides the sky, except near its openings.
  float sky_vis = 1.0;
  int n_in = int(f_interior_counts.x + 0.5);
  for (int i = 0; i < 4; ++i) {
    if (i >= n_in) break;
    vec3 out_by = max(f_interior_lo[i].xyz - WORLD_POSITION, WORLD_POSITION - f_interior_hi[i].xyz);
    float inside = 1.0 - smoothstep(0.2, 1.2, max(max(out_by.x, out_by.y), out_by.z));
    sky_vis = min(sky_vis, mix(1.0, f_interior_lo[i].w, inside));
  }
  if (sky_vis < 1.0) {
    int n_op = int(f_interior_counts.y + 0.5);
    float lit = 0.0;
    for (int i = 0; i < 12; ++i) {
      if (i >= n_op) break;
      // Daylight falls in through the opening: what lies in front of it
      // gets it, the wall round it hardly any. (No roots or divisions: this
      // runs for every fragment inside.)
      vec3 to_p = WORLD_POSITION - f_opening[i].xyz;
      float k = clamp(1.0 - dot(to_p, to_p) * f_opening[i].w, 0.0, 1.0);
      float ahead = clamp(dot(to_p, f_opening_in[i].xyz) * f_opening_in[i].w, 0.0, 1.0);
      lit = max(lit, k * k * ahead);
    }
    sky_vis = mix(sky_vis, 1.0, lit);
  }
  float mips = f_env.z;
  vec3 sky_irr = textureLod(u_sky, n, mips).rgb;
  vec3 ambient = mix(f_ambient.rgb, sky_irr, f_ambient.w) * f_env.x * sky_vis;
  float nv = max(dot(n, v), 1e-4);
  vec3 f0 = mix(vec3(0.16 * spec * spec), albedo, metal);
  vec2 ab = p_env_brdf(nv, rough);
  vec3 spec_col = f0 * ab.x + ab.y;
  col += ambient * albedo * (1.0 - metal) * ao;
#if REFLECTIONS
  {
    vec3 r = reflect(-v, n);
    vec3 refl = textureLod(u_sky, r, rough * mips).rgb * f_env.y;
    // Reflections of the sky are dimmed where the reflected ray points down.
    refl *= mix(0.3, 1.0, clamp(r.y * 2.0 + 1.0, 0.0, 1.0));
    col += refl * spec_col * ao * sky_vis;
  }
#endif
  return col;
}
)";

// Defaults are set before fragment() runs, so a shader file writes only what it changes. The fade
// test comes first to spare discarded pixels the rest: at u_fade 0.5 the dither keeps 8 of every
// 16 pixels. An ALPHA_SCISSOR of 0 turns the cut-out test off. In the shadow pass the colour is a
// constant, so fragment() matters there only through discards. Roughness is held at 0.02 or more
// before lighting.
const char* FRAGMENT_MAIN = R"(
void main() {
  if (u_fade < 1.0 && p_dither(gl_FragCoord.xy) > u_fade) discard;
  UV = p_uv;
  UV2 = p_uv2;
  COLOR = p_color;
  INSTANCE_COLOR = p_icolor;
  INSTANCE_CUSTOM = p_icustom;
  WORLD_POSITION = p_world;
  LOCAL_POSITION = p_local;
  FRONT_FACING = gl_FrontFacing;
  vec3 gn = normalize(p_normal);
  VIEW = normalize(f_camera.xyz - p_world);
  // A face seen from behind is lit with its normal reversed: the normal is
  // turned toward the viewer, whatever the winding says (meshes whose
  // normals and winding disagree are lit the same).
  WORLD_NORMAL = dot(gn, VIEW) >= 0.0 ? gn : -gn;
  FRAGCOORD = gl_FragCoord;
  ALBEDO = vec3(1.0);
  ALPHA = 1.0;
  METALLIC = 0.0;
  ROUGHNESS = 1.0;
  SPECULAR = 0.5;
  NORMAL = WORLD_NORMAL;
  NORMAL_MAP = vec3(0.5, 0.5, 1.0);
  NORMAL_MAP_DEPTH = 1.0;
  EMISSION = vec3(0.0);
  AO = 1.0;
  ALPHA_SCISSOR = 0.0;
#ifdef RUN_FRAGMENT
  fragment();
#endif
  if (ALPHA_SCISSOR > 0.0 && ALPHA < ALPHA_SCISSOR) discard;
#ifdef SHADOW_PASS
  o_color = vec4(0.0);
#elif defined(UNSHADED)
  o_color = vec4(ALBEDO + EMISSION, ALPHA);
#else
  vec3 n = normalize(NORMAL);
#ifdef USES_NORMAL_MAP
  n = p_perturb(n, p_world, UV, NORMAL_MAP, NORMAL_MAP_DEPTH);
#endif
  vec3 lit = p_light(n, VIEW, ALBEDO, clamp(ROUGHNESS, 0.02, 1.0), clamp(METALLIC, 0.0, 1.0), SPECULAR, AO);
  o_color = vec4(lit + EMISSION, ALPHA);
#endif
}
)";

// Compiler messages about the user's code then name the file's own lines.
std::string line_directive(int line) { return line > 0 ? "#line " + std::to_string(line) + "\n" : std::string(); }

}  // namespace

// A plain text search, so a mention in a comment counts as well, and "ALPHA" also matches
// ALPHA_SCISSOR. A needless match only costs time: the shadow pass then runs a fragment body that
// removes nothing.
bool shadow_pass_runs_fragment(const ShaderFile& f) {
  return f.fragment.find("discard") != std::string::npos || f.fragment.find("ALPHA") != std::string::npos;
}

// Tells whether a caster's shadow may differ from frame to frame though nothing moved, because its
// code reads the clock or a global value. Matching is by substring and leans toward true: a
// variable named LIFETIME contains TIME and counts.
bool shadow_changes_by_itself(const ShaderFile& f) {
  std::string code = f.common + "\n" + f.vertex;
  // Fragment code can alter the shadow only when the shadow pass runs it, so an animated colour
  // alone does not count.
  if (shadow_pass_runs_fragment(f)) code += "\n" + f.fragment;
  if (code.find("TIME") != std::string::npos) return true;
  for (const auto& g : f.globals)
    if (code.find(g.name) != std::string::npos) return true;
  return false;
}

ProgramSource build_program_source(const ShaderFile& f, ShaderPass pass, const std::string& prelude,
                                   const LightSet& ls) {
  // These names are defined in every program, with 0 where a feature is off, because the fixed
  // text uses their values in #if and in expressions. The flags added below are tested with
  // #ifdef, so they are defined only when on.
  std::string defines = "#define DIR_LIGHTS " + std::to_string(ls.dir_lights) + "\n#define OMNI_LIGHTS " +
                        std::string(ls.omni_lights ? "1" : "0") + "\n#define SHADOW_MASK " +
                        std::to_string(ls.shadow_mask) + "\n#define BLEND_MASK " + std::to_string(ls.blend_mask) +
                        "\n#define REFLECTIONS " + std::string(ls.reflections ? "1" : "0") + "\n";
  bool shadow = pass == ShaderPass::Shadow;
  if (shadow) defines += "#define SHADOW_PASS\n";
  if (f.modes.unshaded) defines += "#define UNSHADED\n";
  // Without this define fragment() is still compiled but not called, which spares opaque casters
  // their texture reads in the shadow pass.
  if (!shadow || shadow_pass_runs_fragment(f)) defines += "#define RUN_FRAGMENT\n";
  if (ls.soft_shadows) defines += "#define SHADOW_SOFT\n";
  // The search also matches NORMAL_MAP_DEPTH. Shaders that mention neither skip the derivative
  // work of p_perturb and light with NORMAL directly.
  if (f.fragment.find("NORMAL_MAP") != std::string::npos || f.common.find("NORMAL_MAP") != std::string::npos)
    defines += "#define USES_NORMAL_MAP\n";
  std::string uniforms = param_uniforms(f);
  ProgramSource out;
  // VERTEX_TAIL calls vertex() unconditionally, so a file without one gets an empty function.
  std::string vbody = f.vertex.empty() ? "void vertex() {}\n" : f.vertex;
  // The prelude leads because GLSL accepts a #version line only ahead of other code. Uniforms and
  // varyings precede the file's code, which uses them, and the tail follows because it calls
  // vertex(). The body must end with a newline, since #line has to begin a line. Numbering from
  // 10000 keeps messages about the tail apart from those about the file's own lines.
  out.vertex = prelude + defines + frame_block_glsl() + COMMON_HELPERS + VERTEX_MAIN + uniforms + varyings(f, true) +
               "// @common\n" + line_directive(f.common_line) + f.common + "// @vertex\n" + line_directive(f.vertex_line) + vbody +
               "#line 10000\n" + VERTEX_TAIL;
  std::string fbody = f.fragment.empty() ? "void fragment() {}\n" : f.fragment;
  // The lighting text needs WORLD_POSITION and WORLD_NORMAL from the head, so it comes after it.
  // Standing before the file's code, it also makes its helper functions callable from there.
  out.fragment = prelude + defines + frame_block_glsl() + COMMON_HELPERS + FRAGMENT_HEAD + uniforms +
                 varyings(f, false) + FRAGMENT_LIGHTING + "// @common\n" + line_directive(f.common_line) + f.common + "// @fragment\n" +
                 line_directive(f.fragment_line) + fbody + "#line 10000\n" + FRAGMENT_MAIN;
  return out;
}

// Returns shader-file text with @ directives, not finished GLSL. The parameters are declared
// whatever the bits say, so each variant offers the same names to set; the bits decide only the
// render modes and the body.
std::string standard_material_shader(std::uint32_t ft) {
  std::ostringstream s;
  s << "@param vec4 albedo = 1, 1, 1, 1\n"
       "@param sampler2D albedo_tex : white\n"
       "@param sampler2D normal_tex : normal\n"
       "@param float normal_scale = 1\n"
       "@param float roughness = 1\n"
       "@param float metallic = 0\n"
       "@param vec3 emission = 0, 0, 0\n"
       "@param vec3 uv_scale = 1, 1, 1\n"
       "@param float alpha_scissor = 0\n";
  // The modes are appended as words on this one line. Bits for unshaded and double-sided give
  // "@render unshaded cull_disabled", and with no mode bits the bare directive remains.
  s << "@render";
  if (ft & STD_UNSHADED) s << " unshaded";
  if (ft & STD_TRANSPARENT) s << " blend_mix";
  if (ft & STD_DOUBLE_SIDED) s << " cull_disabled";
  if (ft & STD_NO_SHADOW) s << " shadows_disabled";
  s << "\n@fragment\nvoid fragment() {\n";
  // Ends the body early, ignoring the remaining bits. The word "discard" makes
  // shadow_pass_runs_fragment true, so such a surface casts no shadow through its fragments
  // either.
  if (ft & STD_DISCARD_ALL) {
    s << "  discard;\n}\n";
    return s.str();
  }
  s << "  vec4 base = albedo;\n";
  if (ft & STD_TRIPLANAR) {
    // Blends three projections along the world axes by how far the surface faces each. The fourth
    // power favours the dominant axis and the division makes the weights sum to 1: normal (0.6,
    // 0.8, 0) gives about 0.24, 0.76 and 0. Using world position lets a pattern continue across
    // neighbouring objects and needs no mesh UVs. The normal texture is not read on this path.
    s << "  vec3 w = pow(abs(WORLD_NORMAL), vec3(4.0));\n  w /= (w.x + w.y + w.z);\n"
         "  vec3 tp = WORLD_POSITION * uv_scale;\n";
    if (ft & STD_ALBEDO_TEX)
      s << "  base *= texture(albedo_tex, tp.zy) * w.x + texture(albedo_tex, tp.xz) * w.y + "
           "texture(albedo_tex, tp.xy) * w.z;\n";
  } else {
    s << "  vec2 uv = UV * uv_scale.xy;\n";
    if (ft & STD_ALBEDO_TEX) s << "  base *= texture(albedo_tex, uv);\n";
    // The texel is passed on as stored; p_perturb later maps it from [0, 1] to [-1, 1], so (0.5,
    // 0.5, 1) leaves the normal unchanged. Writing the name only under this bit also keeps
    // USES_NORMAL_MAP off for other materials.
    if (ft & STD_NORMAL_TEX) s << "  NORMAL_MAP = texture(normal_tex, uv).xyz;\n  NORMAL_MAP_DEPTH = normal_scale;\n";
  }
  // Multiplies all four channels, so vertex and instance alpha also reach the ALPHA written below.
  if (ft & STD_VERTEX_COLOR) s << "  base *= COLOR * INSTANCE_COLOR;\n";
  s << "  ALBEDO = base.rgb;\n  ROUGHNESS = roughness;\n  METALLIC = metallic;\n  EMISSION = emission;\n";
  // Opaque materials must not mention ALPHA at all: its presence in the text makes the shadow pass
  // run the fragment body. Without the line, ALPHA keeps its default of 1.
  if (ft & (STD_TRANSPARENT | STD_ALPHA_SCISSOR)) s << "  ALPHA = base.a;\n";
  // The threshold comes from the parameter, whose default of 0 leaves the cut-out test off until a
  // material sets it. At 0.5, a texel with alpha 0.4 is discarded, in the shadow pass too.
  if (ft & STD_ALPHA_SCISSOR) s << "  ALPHA_SCISSOR = alpha_scissor;\n";
  s << "}\n";
  return s.str();
}

}  // namespace eng
