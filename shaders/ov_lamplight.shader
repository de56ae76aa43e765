// Doors: cedar leaves sheathed in bronze bands with rows of studs. At night
// (`glow` above 0) lamplight from within shows as a warm glow, brightest in
// the seams and the gap under the door, flickering slowly.
@param color albedo = 0.56, 0.42, 0.24, 1.0
@param float glow = 0.0

@common
float l_hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}

@fragment
void fragment() {
  vec3 p = WORLD_POSITION;
  vec3 n = WORLD_NORMAL;
  float along = abs(n.x) > abs(n.z) ? p.z : p.x;
  float fw = max(length(fwidth(vec2(along, p.y))), 1e-4);
  float detail = 1.0 - smoothstep(0.05, 0.3, fw);
  // Bronze bands every 0.9 m, studs along them, the wood between.
  float band = fract(p.y / 0.9);
  bool on_band = band < 0.16;
  vec2 stud = vec2(fract(along / 0.3) - 0.5, (band - 0.08) / 0.16 - 0.5 + 0.5);
  bool on_stud = on_band && length(vec2(stud.x, (band - 0.08) / 0.3)) < 0.18;
  vec3 wood = albedo.rgb * (0.85 + 0.2 * l_hash(floor(vec2(along * 6.0, p.y * 0.5))));
  vec3 bronze = srgb_to_linear(vec3(0.72, 0.55, 0.28));
  float b = detail * (on_band ? 1.0 : 0.0);
  ALBEDO = mix(mix(wood, bronze, 0.16), mix(wood, bronze, b), detail);
  METALLIC = on_band ? 0.75 * detail : 0.0;
  ROUGHNESS = on_stud ? 0.3 : (on_band ? 0.38 : 0.65);
  // Lamplight: seams between the leaves (every 1.2 m) and the sill.
  float seam = 1.0 - smoothstep(0.0, 0.06, abs(fract(along / 1.2) - 0.5) * 1.2);
  float flicker = 0.86 + 0.14 * sin(TIME * 2.3 + along * 1.7) * sin(TIME * 3.7 + p.y);
  vec3 lamp = srgb_to_linear(vec3(1.0, 0.62, 0.28));
  EMISSION = lamp * glow * flicker * (1.6 + 7.0 * seam);
}
