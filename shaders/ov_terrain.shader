// The plain, the fields and the mountain, coloured by the colour map over
// the whole extent (`albedo_tex`, the first texture coordinates) times the
// vertex colour. `today` shows the land as it is now: most of the spring wheat
// gone to stubble, ploughland and fallow, a few irrigated fields still
// green, the whole plain drier and paler.
@param sampler2D albedo_tex : white
@param bool today = false

@common
float t_hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float t_noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(t_hash(i), t_hash(i + vec2(1.0, 0.0)), u.x), mix(t_hash(i + vec2(0.0, 1.0)), t_hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
vec3 t_lin(float r, float g, float b) { return srgb_to_linear(vec3(r, g, b) / 255.0); }

@fragment
void fragment() {
  vec3 col = texture(albedo_tex, UV).rgb * COLOR.rgb;
  vec2 s = vec2(WORLD_POSITION.x, -WORLD_POSITION.z);
  float fw = max(length(fwidth(s)), 1e-4);
  float fine = 1.0 - smoothstep(0.3, 1.0, fw / 3.0);
  float broad = t_noise(s * 0.004) * 0.6 + t_noise(s * 0.021) * 0.4;
  float close = t_noise(s * 0.6) * 0.6 + t_noise(s * 2.3) * 0.4;
  col *= (0.92 + 0.14 * broad) * mix(1.0, 0.9 + 0.2 * close, fine);
  if (today) {
    float green = clamp((col.g - max(col.r, col.b)) / max(col.g, 1e-4) * 4.0, 0.0, 1.0);
    // The fields of the plain, turned 10 degrees like the old field system.
    vec2 f = vec2(s.x * 0.9848 + s.y * 0.1736, -s.x * 0.1736 + s.y * 0.9848);
    vec2 id = floor(vec2(f.x / 95.0, f.y / 170.0));
    float h = t_hash(id + vec2(11.0, 5.0));
    vec3 dry = h < 0.45 ? t_lin(181.0, 160.0, 118.0) : (h < 0.8 ? t_lin(150.0, 126.0, 92.0) : t_lin(196.0, 178.0, 138.0));
    dry *= 0.9 + 0.16 * broad;
    bool kept = h > 0.88;
    col = mix(col, dry, green * (kept ? 0.1 : 0.92));
    float l = dot(col, vec3(0.2126, 0.7152, 0.0722));
    col = mix(col, vec3(l) * vec3(1.1, 1.0, 0.82), 0.3);
  }
  ALBEDO = col;
  ROUGHNESS = 0.95;
}
