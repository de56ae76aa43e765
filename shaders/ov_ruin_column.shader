// Stone columns as they stand today: each column of a row is drawn up to
// its cut height (`cuts`, by the nearest of `centres`, in the mesh's own
// coordinates) with a broken edge; 1e9 keeps it whole, -1e9 removes it.
// Far faces seen through a cut read as the weathered break.
@param sampler2D albedo_tex : white
@param sampler2D normal_tex : normal
@param vec2 uv_scale = 1.0, 1.0
@param vec2[8] centres
@param float[8] cuts
@param int n_centres = 0
@param color stone_colour = 0.522, 0.502, 0.478, 1.0
@render cull_disabled

@common
float rc_hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float rc_noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(rc_hash(i), rc_hash(i + vec2(1.0, 0.0)), u.x), mix(rc_hash(i + vec2(0.0, 1.0)), rc_hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

@fragment
void fragment() {
  vec3 lp = LOCAL_POSITION;
  float cut = 1000000000.0;
  vec2 c = lp.xz;
  float best = 1e30;
  for (int i = 0; i < 8; ++i) {
    if (i >= n_centres) break;
    float d = dot(lp.xz - centres[i], lp.xz - centres[i]);
    if (d < best) {
      best = d;
      cut = cuts[i];
      c = centres[i];
    }
  }
  vec2 q = lp.xz - c;
  float ang = atan(q.y, q.x);
  // A broken shaft ends in a jagged line; a sawn capital stays level.
  float jag = cut < 100000.0 && cut > -100000.0 ? 0.18 * rc_noise(vec2(ang * 2.5, cut)) : 0.0;
  if (lp.y > cut - jag) discard;
  float n1 = rc_noise(vec2(ang * 5.0, lp.y * 1.5)) * 0.6 + rc_noise(vec2(ang * 24.0, lp.y * 9.0)) * 0.4;
  vec3 stone = stone_colour.rgb * (0.8 + 0.3 * n1);
  // Darker weathering toward the foot, lighter where the rain washes.
  stone *= mix(0.85, 1.0, smoothstep(0.0, 4.0, lp.y - 12.0));
  vec3 tex = texture(albedo_tex, UV * uv_scale).rgb;
  NORMAL_MAP = texture(normal_tex, UV * uv_scale).xyz;
  if (!FRONT_FACING) {
    stone = stone_colour.rgb * 1.2 * (0.8 + 0.3 * n1);
    NORMAL = vec3(0.0, 1.0, 0.0);
    NORMAL_MAP = vec3(0.5, 0.5, 1.0);
  }
  ALBEDO = stone * tex;
  ROUGHNESS = 0.9;
}
