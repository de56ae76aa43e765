// Dressed stone walls as they stand today: cut off at the scene height
// `clip_y` with a ragged, broken top. The wall's far faces, seen through the
// open top, are drawn as the weathered upper surface of the stump.
@param sampler2D albedo_tex : white
@param sampler2D normal_tex : normal
@param vec2 uv_scale = 1.0, 1.0
@param float clip_y = 16.2
@param color stone_colour = 0.522, 0.502, 0.478, 1.0
@render cull_disabled

@common
float r_hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float r_noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(r_hash(i), r_hash(i + vec2(1.0, 0.0)), u.x), mix(r_hash(i + vec2(0.0, 1.0)), r_hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
vec3 r_lin(float r, float g, float b) { return srgb_to_linear(vec3(r, g, b) / 255.0); }

@fragment
void fragment() {
  vec3 p = WORLD_POSITION;
  vec3 n = WORLD_NORMAL;
  float along = abs(n.x) > abs(n.z) ? p.z : p.x;
  // Whole blocks of 1.1 m are missing from the top course here and there.
  float block = floor(along / 1.1);
  float ragged = clip_y - 0.55 * step(0.6, r_hash(vec2(block, 7.0))) - 0.12 * r_noise(vec2(along * 2.0, 3.0));
  if (p.y > ragged) discard;
  vec2 wc = abs(n.y) > 0.7 ? p.xz : vec2(along, p.y);
  float fw = max(length(fwidth(wc)), 1e-4);
  float detail = 1.0 - smoothstep(0.1, 0.5, fw);
  float course = floor(wc.y / 0.55);
  float u = wc.x / 1.1 + 0.5 * mod(course, 2.0);
  vec2 fu = fract(vec2(u, wc.y / 0.55));
  float joint = 1.0 - smoothstep(0.0, 0.03, min(min(fu.x, 1.0 - fu.x), min(fu.y, 1.0 - fu.y)));
  float tone = 0.82 + 0.26 * r_hash(vec2(floor(u), course));
  float wx = r_noise(wc * 1.3) * 0.6 + r_noise(wc * 6.0) * 0.4;
  vec3 stone = stone_colour.rgb * mix(1.0, tone, detail) * (0.84 + 0.26 * wx);
  stone *= mix(1.0, 0.72, joint * detail);
  // Weathering streaks running down from the broken top.
  stone *= 1.0 - 0.18 * smoothstep(1.2, 0.0, ragged - p.y) * r_noise(vec2(along * 4.0, 1.0));
  vec3 tex = texture(albedo_tex, UV * uv_scale).rgb;
  NORMAL_MAP = texture(normal_tex, UV * uv_scale).xyz;
  if (!FRONT_FACING) {
    // The stump's top: rubble and dust.
    stone = mix(r_lin(150.0, 138.0, 118.0), stone, 0.4) * (0.8 + 0.3 * wx);
    NORMAL = vec3(0.0, 1.0, 0.0);
    NORMAL_MAP = vec3(0.5, 0.5, 1.0);
  }
  ALBEDO = stone * tex;
  ROUGHNESS = 0.92;
}
