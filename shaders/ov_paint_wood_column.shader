// Column shafts of the wider site's palaces, drawn in batches whose instance
// colour is the column's: plaster white on stone shafts, red on wooden ones.
// Painted: wooden shafts plastered red with a lattice of blue and white
// lozenges between gold rings; stone shafts white with red and blue rings.
// Bare: weathered cedar with its grain, or grey stone.
@param bool painted = true
@param float roughness = 0.8

@common
float o_hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float o_noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(o_hash(i), o_hash(i + vec2(1.0, 0.0)), u.x), mix(o_hash(i + vec2(0.0, 1.0)), o_hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
vec3 o_lin(float r, float g, float b) { return srgb_to_linear(vec3(r, g, b) / 255.0); }

@fragment
void fragment() {
  vec3 lp = LOCAL_POSITION;  // the unscaled model: 10 m tall
  float sector = atan(lp.z, lp.x) / (2.0 * PI) + 0.5;
  float h = lp.y;
  vec3 tint = INSTANCE_COLOR.rgb;
  bool wood = tint.r > 2.5 * tint.b;
  float fw = max(fwidth(h), 1e-4);
  float detail = 1.0 - smoothstep(0.05, 0.3, fw);
  float n1 = o_noise(vec2(sector * 40.0, h * 0.6)) * 0.6 + o_noise(vec2(sector * 120.0, h * 3.0)) * 0.4;
  vec3 col;
  float rough = roughness;
  if (painted) {
    vec3 red = tint;
    vec3 blue = o_lin(36.0, 84.0, 168.0);
    vec3 white = o_lin(238.0, 232.0, 218.0);
    vec3 gold = o_lin(222.0, 172.0, 66.0);
    if (wood) {
      vec2 l = vec2(fract(sector * 8.0), fract(h / 0.9 + 0.5 * floor(sector * 8.0 + 0.5)));
      float d = abs(l.x - 0.5) + abs(l.y - 0.5);
      vec3 lattice = d < 0.28 ? blue : (d < 0.36 ? white : red);
      col = mix(mix(red, blue, 0.25), lattice, detail);
    } else {
      col = tint * (0.95 + 0.08 * n1);
      float fl = 0.5 + 0.5 * cos(sector * 2.0 * PI * 24.0);
      col *= mix(1.0, 0.86 + 0.14 * fl, detail);
    }
    float ring = min(abs(h - 1.25), abs(h - 8.9));
    if (ring < 0.18) col = mix(col, wood ? gold : red, 1.0);
    if (ring < 0.07) col = mix(col, blue, detail);
  } else if (wood) {
    float grain = o_noise(vec2(sector * 60.0, h * 0.25)) * 0.7 + o_noise(vec2(sector * 200.0, h)) * 0.3;
    col = o_lin(112.0, 80.0, 52.0) * (0.75 + 0.4 * grain);
    rough = 0.95;
  } else {
    col = o_lin(142.0, 134.0, 124.0) * (0.85 + 0.22 * n1);
    rough = 0.8;
  }
  ALBEDO = col;
  ROUGHNESS = rough;
}
