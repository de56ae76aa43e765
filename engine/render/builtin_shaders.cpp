/*
 * Holds the GLSL sources for the sky, the post-processing chain, 2D drawing and labels. No string
 * has a #version line, so the code that compiles them must put one in front, followed by the
 * defines that choose a variant (PHYSICAL, AO, VOLUMES, FOG, MAPPER and so on). Scene colour stays
 * linear until TONEMAP_FS: SSAO_FS feeds RESOLVE_FS, LUMINANCE_FS feeds ADAPT_FS, and the glow
 * passes build the image that the tone mapper adds. FXAA_FS reads luma from alpha, so its input
 * must come from a TONEMAP_FS built with LUMA_ALPHA.
 */
#include "engine/render/builtin_shaders.h"

namespace eng::builtin {

// Draws one triangle that covers the screen, using no vertex buffer: a draw of three vertices is
// enough. Vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), hence clip positions (-1,-1),
// (3,-1) and (-1,3). The parts outside the screen are clipped, and v_uv runs from 0 to 1 across
// what remains. Depth is 1.0, the far plane, so with depth testing on, a pass such as the sky
// lands only where nothing nearer was drawn, and the test must let equal depth through to pass
// over a cleared buffer.
const char* const FULLSCREEN_VS = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Colours each pixel by its view direction, found by unprojecting a near and a far point, which
// works for any invertible projection. In the PHYSICAL variant zenith_angle holds a cosine, not an
// angle; sun_energy reaches zero once the sun is at the horizon, and without a sun only the night
// texture remains. The other variant blends two gradients: straight up c is 1 and gives u_top, at
// the horizon c is 0 and gives u_horizon. The curve uniforms are divisors there and must not be
// zero. With u_sun_disc at 0 the disc is left out, and in the gradient variant its halo too.
const char* const SKY_FS = R"(
in vec2 v_uv;
out vec4 o_color;
uniform mat4 u_inv_vp;
uniform vec3 u_sun_dir;     // toward the sun
uniform vec3 u_sun_color;   // linear
uniform float u_sun_energy;
uniform float u_sun_size;   // angular diameter, radians
uniform int u_sun_on;
uniform int u_sun_disc;     // 0 while rendering the radiance cube
uniform float u_energy;
#ifdef PHYSICAL
uniform float u_rayleigh;
uniform vec3 u_rayleigh_color;
uniform float u_mie;
uniform float u_mie_eccentricity;
uniform vec3 u_mie_color;
uniform float u_turbidity;
uniform float u_disk_scale;
uniform vec3 u_ground;
uniform sampler2D u_night;
uniform int u_has_night;
#else
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform float u_sky_curve;
uniform vec3 u_ground_bottom;
uniform vec3 u_ground_horizon;
uniform float u_ground_curve;
uniform float u_sun_angle_max;
uniform float u_sun_curve;
#endif
#define PI 3.14159265358979

#ifdef PHYSICAL
vec3 night_sky(vec3 d) {
  if (u_has_night == 0) return vec3(0.0);
  vec2 uv = vec2(atan(d.x, -d.z) / (2.0 * PI) + 0.5, acos(clamp(d.y, -1.0, 1.0)) / PI);
  return textureLod(u_night, uv, 0.0).rgb;
}
float hg(float c, float g) {
  const float k = 0.0795774715459;
  return k * (1.0 - g * g) / pow(1.0 + g * g - 2.0 * g * c, 1.5);
}
vec3 sky(vec3 d) {
  const vec3 UP = vec3(0.0, 1.0, 0.0);
  if (u_sun_on == 0) return night_sky(d) * 0.04 * u_energy;
  vec3 l = normalize(u_sun_dir);
  float zenith_angle = clamp(dot(UP, l), -1.0, 1.0);
  float sun_energy = max(0.0, 1.0 - exp(-((PI * 0.5) - acos(zenith_angle)))) * 40.0 * u_sun_energy;
  float sun_fade = 1.0 - clamp(1.0 - exp(l.y), 0.0, 1.0);
  float rayleigh_coefficient = u_rayleigh - (1.0 - sun_fade);
  vec3 rayleigh_beta = rayleigh_coefficient * u_rayleigh_color * 0.0001;
  vec3 mie_beta = u_turbidity * u_mie * u_mie_color * 0.000434;
  float zenith = acos(max(0.0, dot(UP, d)));
  float optical_mass = 1.0 / (cos(zenith) + 0.15 * pow(93.885 - degrees(zenith), -1.253));
  float rayleigh_scatter = 8.4e3 * optical_mass;
  float mie_scatter = 1.25e3 * optical_mass;
  vec3 extinction = exp(-(rayleigh_beta * rayleigh_scatter + mie_beta * mie_scatter));
  float cos_theta = dot(d, l);
  float rayleigh_phase = (3.0 / (16.0 * PI)) * (1.0 + pow(cos_theta * 0.5 + 0.5, 2.0));
  vec3 beta_r = rayleigh_beta * rayleigh_phase;
  vec3 beta_m = mie_beta * hg(cos_theta, u_mie_eccentricity);
  vec3 ratio = (beta_r + beta_m) / (rayleigh_beta + mie_beta);
  vec3 lin = pow(max(sun_energy * ratio * (1.0 - extinction), vec3(0.0)), vec3(1.5));
  lin *= mix(vec3(1.0), pow(max(sun_energy * ratio * extinction, vec3(0.0)), vec3(0.5)),
             clamp(pow(1.0 - zenith_angle, 5.0), 0.0, 1.0));
  lin *= mix(u_ground, vec3(1.0), smoothstep(-0.1, 0.1, dot(UP, d)));
  vec3 l0 = vec3(0.0);
  if (u_sun_disc != 0) {
    float c1 = cos(u_sun_size * u_disk_scale);
    float c2 = cos(u_sun_size * u_disk_scale * 0.5);
    l0 = (sun_energy * 1900.0 * extinction) * smoothstep(c1, c2, cos_theta) * u_sun_color;
  }
  l0 += night_sky(d) * extinction;
  vec3 col = (lin + l0) * 0.04;
  col = pow(max(col, vec3(0.0)), vec3(1.0 / (1.2 + 1.2 * sun_fade)));
  return col * u_energy;
}
#else
vec3 sky(vec3 d) {
  float v_angle = acos(clamp(d.y, -1.0, 1.0));
  float c = 1.0 - v_angle / (PI * 0.5);
  vec3 s = mix(u_horizon, u_top, clamp(1.0 - pow(max(1.0 - c, 0.0), 1.0 / u_sky_curve), 0.0, 1.0));
  if (u_sun_on != 0 && u_sun_disc != 0) {
    float a = acos(clamp(dot(normalize(u_sun_dir), d), -1.0, 1.0));
    vec3 sun = u_sun_color * u_sun_energy;
    if (a < u_sun_size * 0.5) s = sun;
    else if (a < u_sun_angle_max) {
      float c2 = (a - u_sun_size * 0.5) / (u_sun_angle_max - u_sun_size * 0.5);
      s = mix(sun, s, clamp(1.0 - pow(max(1.0 - c2, 0.0), 1.0 / u_sun_curve), 0.0, 1.0));
    }
  }
  float cg = (v_angle - PI * 0.5) / (PI * 0.5);
  vec3 g = mix(u_ground_horizon, u_ground_bottom, clamp(1.0 - pow(max(1.0 - cg, 0.0), 1.0 / u_ground_curve), 0.0, 1.0));
  return mix(g, s, step(0.0, d.y)) * u_energy;
}
#endif

void main() {
  vec2 ndc = v_uv * 2.0 - 1.0;
  vec4 a = u_inv_vp * vec4(ndc, -1.0, 1.0);
  vec4 b = u_inv_vp * vec4(ndc, 1.0, 1.0);
  vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
  o_color = vec4(sky(d), 1.0);
}
)";

// Optional steps are compiled in or out (FOG, AO, VOLUMES): the software
// rasteriser runs both sides of a branch, so a switched-off step would still
// cost its full price per pixel.
const char* const RESOLVE_FS = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_color;
uniform sampler2D u_depth;
uniform sampler2D u_ao;
uniform samplerCube u_sky;
uniform mat4 u_inv_vp;
uniform vec3 u_cam;
uniform int u_fog_on;
uniform vec3 u_fog_color;     // linear, with energy
uniform float u_fog_density;
uniform float u_fog_aerial;
uniform float u_fog_sky_affect;
uniform float u_fog_height;
uniform float u_fog_height_density;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_scatter;   // sun colour times scatter
uniform float u_sky_mips;
uniform int u_ao_on;
uniform int u_vol_count;
uniform mat4 u_vol_inv[8];    // world -> box frame scaled to [-0.5, 0.5]
uniform vec4 u_vol_param[8];  // x density, y edge fade
uniform vec3 u_vol_albedo[8];
uniform vec3 u_vol_light;     // light that the haze scatters
uniform float u_vfog_density;
uniform float u_vfog_length;
uniform vec3 u_vfog_albedo;

float edge_weight(vec3 p, float fade) {
  vec3 e = (0.5 - abs(p)) * 2.0;
  float m = min(e.x, min(e.y, e.z));
  return clamp(m / max(fade, 1e-3), 0.0, 1.0);
}

void main() {
  vec3 col = texture(u_color, v_uv).rgb;
  float z = texture(u_depth, v_uv).r;
  vec2 ndc = v_uv * 2.0 - 1.0;
  vec4 a = u_inv_vp * vec4(ndc, -1.0, 1.0);
  vec4 b = u_inv_vp * vec4(ndc, z * 2.0 - 1.0, 1.0);
  vec3 near_p = a.xyz / a.w;
  vec3 wp = b.xyz / b.w;
  bool sky = z >= 0.999999;
  vec3 dir = normalize(wp - near_p);
  float dist = sky ? 1e9 : length(wp - u_cam);
#ifdef AO
  if (!sky) {
    // Four bilinear taps over the half-size occlusion image: a 4x4 blur.
    vec2 t = 1.0 / vec2(textureSize(u_ao, 0));
    float ao = texture(u_ao, v_uv + t * vec2(-1.0, -1.0)).r + texture(u_ao, v_uv + t * vec2(1.0, -1.0)).r +
               texture(u_ao, v_uv + t * vec2(-1.0, 1.0)).r + texture(u_ao, v_uv + t * vec2(1.0, 1.0)).r;
    col *= ao * 0.25;
  }
#endif
  // Fog volumes and the homogeneous medium, integrated along the ray.
  float ray_end = sky ? 1e5 : dist;
#ifdef VOLUMES
  {
    vec3 trans = vec3(1.0);
    vec3 inscatter = vec3(0.0);
    if (u_vfog_density > 0.0) {
      float tau = u_vfog_density * min(ray_end, u_vfog_length);
      float t = exp(-tau);
      inscatter += u_vfog_albedo * u_vol_light * (1.0 - t);
      trans *= t;
    }
    for (int i = 0; i < 8; ++i) {
      if (i >= u_vol_count) break;
      vec3 o = (u_vol_inv[i] * vec4(u_cam, 1.0)).xyz;
      vec3 d = (u_vol_inv[i] * vec4(dir, 0.0)).xyz;
      vec3 inv_d = 1.0 / (d + vec3(1e-9));
      vec3 t0 = (-0.5 - o) * inv_d, t1 = (0.5 - o) * inv_d;
      vec3 tmin = min(t0, t1), tmax = max(t0, t1);
      float enter = max(max(tmin.x, tmin.y), max(tmin.z, 0.0));
      float leave = min(min(tmax.x, tmax.y), min(tmax.z, ray_end));
      if (leave <= enter) continue;
      float step_len = (leave - enter) / 6.0;
      float tau = 0.0;
      for (int s = 0; s < 6; ++s) {
        vec3 p = o + d * (enter + (float(s) + 0.5) * step_len);
        tau += edge_weight(p, u_vol_param[i].y);
      }
      tau *= u_vol_param[i].x * step_len;
      float t = exp(-tau);
      inscatter = inscatter * t + u_vol_albedo[i] * u_vol_light * (1.0 - t);
      trans *= t;
    }
    col = col * trans + inscatter;
  }
#endif
#ifdef FOG
  {
    float amount;
    if (sky) {
      amount = u_fog_sky_affect;
    } else {
      float density = u_fog_density;
      amount = 1.0 - exp(-density * dist);
      if (u_fog_height_density > 0.0) {
        float h = max(u_fog_height - wp.y, 0.0);
        amount = max(amount, 1.0 - exp(-h * u_fog_height_density));
      }
    }
    vec3 fc = u_fog_color;
    if (u_fog_aerial > 0.0) {
      // Aerial perspective: far objects take the colour of the sky behind them.
      float mip = u_sky_mips * (1.0 - clamp(dist / 20000.0, 0.0, 1.0)) * 0.6;
      vec3 skyc = textureLod(u_sky, dir, mip).rgb;
      fc = mix(fc, skyc, u_fog_aerial);
    }
    fc += u_sun_scatter * pow(max(dot(dir, u_sun_dir), 0.0), 8.0);
    col = mix(col, fc, clamp(amount, 0.0, 1.0));
  }
#endif
  o_color = vec4(col, 1.0);
}
)";

const char* const SSAO_FS = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_depth;
uniform mat4 u_proj;
uniform mat4 u_inv_proj;
uniform float u_radius;
uniform float u_intensity;
vec3 view_pos(vec2 uv) {
  float z = texture(u_depth, uv).r;
  vec4 p = u_inv_proj * vec4(uv * 2.0 - 1.0, z * 2.0 - 1.0, 1.0);
  return p.xyz / p.w;
}
void main() {
  float z = texture(u_depth, v_uv).r;
  vec3 p = view_pos(v_uv);
  vec3 n = normalize(cross(dFdx(p), dFdy(p)));
  if (dot(n, p) > 0.0) n = -n;
  // An interleaved 4x4 pattern of rotations, which the resolve pass's blur
  // averages away (random noise would stay as speckles).
  vec2 q = mod(gl_FragCoord.xy, 4.0);
  float noise = fract((q.x * 4.0 + q.y) * 0.3819660 + q.y * 0.25);
  vec3 t = normalize(cross(n, abs(n.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
  vec3 bt = cross(n, t);
  float ang = noise * 6.2831853;
  vec2 dir = vec2(cos(ang), sin(ang));
  // Each sample turns by the golden angle.
  const mat2 turn = mat2(-0.7373688, 0.6754903, -0.6754903, -0.7373688);
  float bias = 0.03 * u_radius + 0.004 * -p.z;
  float occ = 0.0;
  for (int i = 0; i < 6; ++i) {
    float r = (float(i) + 0.5) / 6.0;
    vec3 h = t * (dir.x * 0.8) + bt * (dir.y * 0.8) + n * (0.3 + 0.7 * r);
    dir = turn * dir;
    vec3 s = p + h * (u_radius * r);
    vec4 c = u_proj * vec4(s, 1.0);
    vec2 suv = clamp(c.xy / c.w * 0.5 + 0.5, vec2(0.0), vec2(1.0));
    float scene_z = view_pos(suv).z;
    float range = smoothstep(0.0, 1.0, u_radius / max(abs(p.z - scene_z), 1e-3));
    occ += step(s.z + bias, scene_z) * range;
  }
  float ao = pow(clamp(1.0 - occ / 6.0, 0.0, 1.0), u_intensity);
  // The sky has nothing to occlude.
  o_color = vec4(z >= 0.999999 ? 1.0 : ao, 0.0, 0.0, 1.0);
}
)";

// Writes the base-2 logarithm of luminance, so that averaging the texels, as mipmaps do, yields a
// geometric mean and a few very bright pixels cannot dominate the exposure. Luminances 0.25 and 4
// become -2 and 2, whose mean 0 stands for 1, where a plain average would give 2.125. The floor of
// 1e-5 keeps black pixels from producing minus infinity, which would spoil every average it
// entered. ADAPT_FS undoes the logarithm with exp2, so the two must change together.
const char* const LUMINANCE_FS = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_color;
void main() {
  vec3 c = texture(u_color, v_uv).rgb;
  float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
  o_color = vec4(log2(max(l, 1e-5)), 0.0, 0.0, 1.0);
}
)";

// Moves the remembered luminance part of the way toward the current one. The clamp limits the
// target, so very dark or very bright scenes stop changing the exposure beyond those bounds. A
// previous value of zero or less means there is no history: the result then starts at the target
// instead of fading in from black. With prev 1, target 3 and rate 0.25 the result is 1.5. The
// output is plain luminance, not a logarithm, and TONEMAP_FS divides by it. u_prev has to be a
// different texture from the one being written, since each frame reads the last result.
const char* const ADAPT_FS = R"(
out vec4 o_color;
uniform sampler2D u_lum;
uniform sampler2D u_prev;
uniform float u_lod;
uniform float u_rate;   // 0..1 of the way toward the new value this frame
uniform float u_min_lum;
uniform float u_max_lum;
void main() {
  float l = clamp(exp2(textureLod(u_lum, vec2(0.5), u_lod).r), u_min_lum, u_max_lum);
  float prev = texture(u_prev, vec2(0.5)).r;
  if (prev <= 0.0) prev = l;
  o_color = vec4(mix(prev, l, u_rate), 0.0, 0.0, 1.0);
}
)";

// Picks out the light that will glow, after averaging four taps around the pixel. Exposure is
// applied here because TONEMAP_FS adds the glow after exposing the scene colour, and the threshold
// is therefore in exposed units. Light above the threshold passes with the threshold subtracted,
// so there is no hard step, and u_bloom adds a share of everything. With threshold 1 and bloom
// 0.1, a channel of 3 gives 2 + 0.3 = 2.3, while 0.5 gives only 0.05. The cap of 64 keeps a single
// extreme pixel from flooding the blurred levels.
const char* const GLOW_PREFILTER_FS = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_color;
uniform vec2 u_texel;
uniform float u_threshold;
uniform float u_bloom;
uniform float u_exposure;
void main() {
  vec3 c = texture(u_color, v_uv + u_texel * vec2(-0.5, -0.5)).rgb + texture(u_color, v_uv + u_texel * vec2(0.5, -0.5)).rgb +
           texture(u_color, v_uv + u_texel * vec2(-0.5, 0.5)).rgb + texture(u_color, v_uv + u_texel * vec2(0.5, 0.5)).rgb;
  c *= 0.25 * u_exposure;
  vec3 g = max(c - vec3(u_threshold), vec3(0.0)) + c * u_bloom;
  o_color = vec4(min(g, vec3(64.0)), 1.0);
}
)";

// Blurs while reducing to the next smaller level. The centre weighs 4 and the four diagonal taps 1
// each, and dividing by 8 keeps the brightness: a uniform 2 gives (8 + 8) / 8 = 2. Any change to
// the weights must change the divisor too, or the error multiplies from level to level. The taps
// lie one source texel out, so u_texel has to follow the source's size at each step.
const char* const GLOW_DOWN_FS = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_src;
uniform vec2 u_texel;  // of the source
void main() {
  vec3 c = texture(u_src, v_uv).rgb * 4.0;
  c += texture(u_src, v_uv + u_texel * vec2(-1.0, -1.0)).rgb;
  c += texture(u_src, v_uv + u_texel * vec2(1.0, -1.0)).rgb;
  c += texture(u_src, v_uv + u_texel * vec2(-1.0, 1.0)).rgb;
  c += texture(u_src, v_uv + u_texel * vec2(1.0, 1.0)).rgb;
  o_color = vec4(c / 8.0, 1.0);
}
)";

// Adds the blurred smaller level to this level's own image, so it must run from the smallest level
// upward, each result serving as u_src of the next. The four taps are averaged but the sum is not:
// uniform levels of 1 give 2 after one step and 3 after two, so the number of levels affects the
// glow's strength. The sum is made in the shader, so blending should be off, and the target must
// not be u_base or u_src, because OpenGL leaves reading the texture being drawn to undefined.
const char* const GLOW_UP_FS = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_src;    // the smaller level
uniform sampler2D u_base;   // this level's downsampled image
uniform vec2 u_texel;       // of the smaller level
void main() {
  vec3 c = texture(u_src, v_uv + u_texel * vec2(-1.0, 0.0)).rgb + texture(u_src, v_uv + u_texel * vec2(1.0, 0.0)).rgb +
           texture(u_src, v_uv + u_texel * vec2(0.0, -1.0)).rgb + texture(u_src, v_uv + u_texel * vec2(0.0, 1.0)).rgb;
  c = c * 0.25;
  o_color = vec4(texture(u_base, v_uv).rgb + c, 1.0);
}
)";

// Variants by MAPPER (0 linear .. 4 AgX), GLOW, AUTO and ADJUST.
const char* const TONEMAP_FS = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_color;
uniform sampler2D u_glow;
uniform sampler2D u_adapted;
uniform int u_glow_on;
uniform float u_glow_intensity;
uniform float u_exposure;
uniform int u_auto;
uniform float u_auto_scale;
uniform int u_mapper;   // 0 linear, 1 reinhard, 2 filmic, 3 aces, 4 agx
uniform float u_white;
uniform int u_adjust;
uniform vec3 u_bcs;     // brightness, contrast, saturation

vec3 filmic(vec3 c, float white) {
  const float A = 0.22 * 4.0, B = 0.30 * 2.0, C = 0.10, D = 0.20, E = 0.01, F = 0.30;
  vec3 t = ((c * (A * c + C * B) + D * E) / (c * (A * c + B) + D * F)) - E / F;
  float w = ((white * (A * white + C * B) + D * E) / (white * (A * white + B) + D * F)) - E / F;
  return t / w;
}
vec3 aces(vec3 c, float white) {
  const float a = 2.51, b = 0.03, cc = 2.43, d = 0.59, e = 0.14;
  vec3 t = (c * (a * c + b)) / (c * (cc * c + d) + e);
  float w = (white * (a * white + b)) / (white * (cc * white + d) + e);
  return t / w;
}
vec3 agx(vec3 c) {
  const mat3 m = mat3(0.842479062253094, 0.0423282422610123, 0.0423756549057051,
                      0.0784335999999992, 0.878468636469772, 0.0784336,
                      0.0792237451477643, 0.0791661274605434, 0.879142973793104);
  const mat3 mi = mat3(1.19687900512017, -0.0528968517574562, -0.0529716355144438,
                       -0.0980208811401368, 1.15190312990417, -0.0980434501171241,
                       -0.0990297440797205, -0.0989611768448433, 1.15107367264116);
  const float min_ev = -12.47393, max_ev = 4.026069;
  vec3 x = m * max(c, vec3(1e-10));
  x = clamp(log2(x), min_ev, max_ev);
  x = (x - min_ev) / (max_ev - min_ev);
  vec3 x2 = x * x, x4 = x2 * x2;
  vec3 r = 15.5 * x4 * x2 - 40.14 * x4 * x + 31.96 * x4 - 6.868 * x2 * x + 0.4298 * x2 + 0.1191 * x - 0.00232;
  r = mi * r;
  return pow(max(r, vec3(0.0)), vec3(2.2));
}
vec3 to_srgb(vec3 c) { return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c)); }

void main() {
  vec3 c = texture(u_color, v_uv).rgb;
  float exposure = u_exposure;
#ifdef AUTO
  exposure *= u_auto_scale / max(texture(u_adapted, vec2(0.5)).r, 1e-5);
#endif
  c *= exposure;
#ifdef GLOW
  c += texture(u_glow, v_uv).rgb * u_glow_intensity;
#endif
#if MAPPER == 1
  c = c / (1.0 + c) * (1.0 + u_white) / u_white;
#elif MAPPER == 2
  c = filmic(c, u_white);
#elif MAPPER == 3
  c = aces(c, u_white);
#elif MAPPER == 4
  c = agx(c);
#endif
  c = to_srgb(clamp(c, 0.0, 1.0));
#ifdef ADJUST
  {
    c *= u_bcs.x;
    c = mix(vec3(0.5), c, u_bcs.y);
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(l), c, u_bcs.z);
  }
#endif
  // A little noise against banding in dark gradients (night sky).
  float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
  c = clamp(c + n / 255.0, 0.0, 1.0);
#ifdef LUMA_ALPHA
  o_color = vec4(c, dot(c, vec3(0.299, 0.587, 0.114)));
#else
  o_color = vec4(c, 1.0);
#endif
}
)";

// Fast approximate anti-aliasing after Lottes, in its short form (no walk
// along the edge, so that a software rasterizer runs it at the cost of a
// few texture reads): the luma of four half-texel corners gives the edge's
// direction; two or four reads along it blend across the edge, and the
// wider blend is kept only where it stays within the local luma range.
const char* const FXAA_FS = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_color;
uniform vec2 u_texel;

void main() {
  vec4 m = texture(u_color, v_uv);
  vec2 h = u_texel * 0.5;
  float nw = texture(u_color, v_uv + vec2(-h.x, h.y)).a, ne = texture(u_color, v_uv + h).a;
  float sw = texture(u_color, v_uv - h).a, se = texture(u_color, v_uv + vec2(h.x, -h.y)).a;
  float lmax = max(max(nw, ne), max(sw, se)), lmin = min(min(nw, ne), min(sw, se));
  float lm = m.a;
  if (max(lmax, lm) - min(lmin, lm) < max(0.04, lmax * 0.125)) {
    o_color = vec4(m.rgb, 1.0);
    return;
  }
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  float rcp = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * rcp, vec2(-8.0), vec2(8.0)) * u_texel;
  vec3 a = 0.5 * (texture(u_color, v_uv - dir * (1.0 / 6.0)).rgb + texture(u_color, v_uv + dir * (1.0 / 6.0)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(u_color, v_uv - dir * 0.5).rgb + texture(u_color, v_uv + dir * 0.5).rgb);
  float lb = dot(b, vec3(0.299, 0.587, 0.114));
  o_color = vec4((lb < min(lmin, lm) || lb > max(lmax, lm)) ? a : b, 1.0);
}
)";

// Maps canvas positions, with the origin at the top left and y pointing down, to clip space, where
// y points up. On a canvas of 800 by 600, (0,0) becomes (-1,1) and (400,150) becomes (0,0.5).
// u_size must be in the same units as a_pos and may not be zero. Depth is constant, so what
// overlaps is decided by drawing order.
const char* const CANVAS_VS = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_size;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_pos.x / u_size.x * 2.0 - 1.0, 1.0 - a_pos.y / u_size.y * 2.0, 0.0, 1.0);
}
)";

// Tints by the vertex colour and writes straight alpha: colour is not multiplied by alpha, so the
// blend function has to do it. Mode 2 changes only alpha, which lets a one-channel glyph image
// take any colour. Mode 3 is for textures that the GPU decodes to linear when sampled; encoding
// them again brings them back to the sRGB values that the other modes use, so 0.5 linear becomes
// about 0.735. Alpha is never encoded. A mode outside the list draws the plain vertex colour.
const char* const CANVAS_FS = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_tex;
uniform int u_mode;  // 0 colour, 1 texture, 2 coverage in red, 3 sRGB texture
vec3 to_srgb(vec3 c) { return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c)); }
void main() {
  vec4 c = v_color;
  if (u_mode == 1) c *= texture(u_tex, v_uv);
  else if (u_mode == 2) c.a *= texture(u_tex, v_uv).r;
  else if (u_mode == 3) { vec4 t = texture(u_tex, v_uv); c *= vec4(to_srgb(t.rgb), t.a); }
  o_color = c;
}
)";

// Places a label that always faces the camera: the anchor goes to view space first, and the corner
// is then offset along the view's own x and y axes. With u_fixed set, size and offset grow with
// depth and cancel the perspective: a width of 0.2 at depth 5 becomes 1 metre and looks as wide as
// 0.2 at depth 1. An anchor behind the camera gets scale 0, which shrinks the quad to a point
// instead of mirroring it. v is flipped so that the top corners read v = 0, the first row of the
// image.
const char* const LABEL_VS = R"(
layout(location = 0) in vec2 a_corner;  // (0,0) .. (1,1)
uniform mat4 u_view;
uniform mat4 u_proj;
uniform vec3 u_anchor;
uniform vec2 u_size;     // metres (at one metre's depth when fixed)
uniform vec2 u_offset;   // metres
uniform int u_fixed;
out vec2 v_uv;
void main() {
  vec4 vp = u_view * vec4(u_anchor, 1.0);
  float scale = u_fixed != 0 ? max(-vp.z, 0.0) : 1.0;
  vec2 local = (a_corner - 0.5) * u_size + u_offset;
  vp.xy += local * scale;
  v_uv = vec2(a_corner.x, 1.0 - a_corner.y);
  gl_Position = u_proj * vp;
}
)";

// Lays the glyph over its outline in one pass. The outline gets only what the fill leaves free:
// with opaque colours, fill coverage 0.5 and outline coverage 1, af and ao are both 0.5 and alpha
// is 1. The result is premultiplied, unlike CANVAS_FS, so it needs a blend of one and one minus
// source alpha; multiplying by alpha again would darken the edges. The sRGB colours are written
// without conversion, so the target should already hold display-encoded colour, as after
// TONEMAP_FS.
const char* const LABEL_FS = R"(
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_tex;  // r: glyph coverage, g: outline coverage
uniform vec4 u_color;     // straight alpha, sRGB
uniform vec4 u_outline;
void main() {
  vec2 t = texture(u_tex, v_uv).rg;
  float af = t.r * u_color.a;
  float ao = t.g * u_outline.a * (1.0 - af);
  vec3 rgb = u_color.rgb * af + u_outline.rgb * ao;
  o_color = vec4(rgb, af + ao);
}
)";

}  // namespace eng::builtin
