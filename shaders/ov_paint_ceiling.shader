// Cedar ceilings, beams and joists. Bare: cedar with its grain. Painted:
// the undersides coffered in red-framed squares with a gold rosette on a
// blue field, the beam sides banded red, blue and gold with a chain of
// lozenges.
@param sampler2D albedo_tex : white
@param sampler2D normal_tex : normal
@param vec2 uv_scale = 1.0, 1.0
@param bool painted = true

@common
float c_hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float c_noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(c_hash(i), c_hash(i + vec2(1.0, 0.0)), u.x), mix(c_hash(i + vec2(0.0, 1.0)), c_hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
vec3 c_lin(float r, float g, float b) { return srgb_to_linear(vec3(r, g, b) / 255.0); }
float c_resolved(float fw, float period) { return 1.0 - smoothstep(0.25, 0.9, fw / period); }

@fragment
void fragment() {
  vec3 p = WORLD_POSITION;
  vec3 n = WORLD_NORMAL;
  vec3 tex = texture(albedo_tex, UV * uv_scale).rgb;
  NORMAL_MAP = texture(normal_tex, UV * uv_scale).xyz;
  // Grain runs along the longer horizontal axis of the face.
  bool side_x = abs(n.z) >= abs(n.x);
  float along = side_x ? p.x : p.z;
  float across = abs(n.y) > 0.5 ? (side_x ? p.z : p.x) : p.y;
  vec2 fc = vec2(along, across);
  float fw = max(length(fwidth(fc)), 1e-4);
  float streak = c_noise(vec2(along * 0.35, across * 9.0)) * 0.7 + c_noise(vec2(along * 1.3, across * 27.0)) * 0.3;
  vec3 cedar = c_lin(138.0, 90.0, 54.0) * mix(1.0, 0.8 + 0.35 * streak, c_resolved(fw, 0.1));
  vec3 col = cedar;
  float rough = 0.72;
  if (painted) {
    vec3 red = c_lin(160.0, 52.0, 38.0);
    vec3 blue = c_lin(38.0, 78.0, 150.0);
    vec3 gold = c_lin(214.0, 166.0, 64.0);
    vec3 cream = c_lin(232.0, 222.0, 196.0);
    if (n.y < -0.5) {
      // Coffers of 1.5 m seen from below.
      vec2 q = fract(p.xz / 1.5) - 0.5;
      float edge = max(abs(q.x), abs(q.y));
      float r = length(q);
      float petals = 0.5 + 0.5 * cos(atan(q.y, q.x) * 8.0);
      vec3 motif = blue;
      if (r < 0.16 + 0.1 * petals) motif = gold;
      if (r < 0.07) motif = red;
      if (edge > 0.4) motif = red;
      if (edge > 0.44) motif = cream;
      col = mix(mix(blue, red, 0.35), motif, c_resolved(fw, 1.5)) * (0.9 + 0.1 * streak);
      rough = 0.8;
    } else if (n.y < 0.5) {
      // Beam sides: bands across the height, lozenges along the length.
      float b = fract(p.y / 0.6);
      vec3 band = b < 0.2 ? red : (b < 0.28 ? gold : blue);
      float lz = abs(fract(along / 0.6) - 0.5) + abs(b - 0.64);
      if (b > 0.28 && lz < 0.3) band = lz < 0.2 ? cream : gold;
      col = mix(mix(blue, red, 0.45), band, c_resolved(fw, 0.6));
      rough = 0.8;
    }
  }
  ALBEDO = col * tex;
  ROUGHNESS = rough;
}
