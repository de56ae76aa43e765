// Courts, hall floors and flat roofs. Below `roof_above` the floor is paved
// after the paving map: per texel a kind (0 earth, 1 stone flags, 2 lime
// plaster, 3 red plaster, 4 brick, 5 gravel) and a wear value (0..180 worn
// by the processions, 255 the festival carpet); `map_box` holds the map's
// low and high corners in the site plane. Above it: the rammed earth of a
// roof. `ruin` shows today's state: no carpet, plaster gone to earth,
// broken flags, dust and dry grass.
@param sampler2D grain : white
@param float roof_above = 20.5
@param sampler2D paving_map : black
@param vec4 map_box = 0.0, 0.0, 1.0, 1.0
@param bool has_map = false
@param bool ruin = false
@param color stone_colour = 0.522, 0.502, 0.478, 1.0

@common
float pv_hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float pv_noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(pv_hash(i), pv_hash(i + vec2(1.0, 0.0)), u.x), mix(pv_hash(i + vec2(0.0, 1.0)), pv_hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
vec3 pv_lin(float r, float g, float b) { return srgb_to_linear(vec3(r, g, b) / 255.0); }
float pv_resolved(float fw, float period) { return 1.0 - smoothstep(0.25, 0.9, fw / period); }

@fragment
void fragment() {
  vec3 p = WORLD_POSITION;
  vec2 s = vec2(p.x, -p.z);  // site plane
  float fw = max(length(fwidth(s)), 1e-4);
  float big = pv_noise(s * 0.11);
  float small = pv_noise(s * 1.7);
  float speck = pv_noise(s * 9.0);
  float g = dot(texture(grain, s * 0.19).rgb, vec3(0.3333));
  float grainy = mix(1.0, 0.8 + 0.3 * g, 0.6);
  vec3 dust = pv_lin(184.0, 168.0, 138.0);
  vec3 earth = pv_lin(150.0, 128.0, 98.0) * (0.85 + 0.25 * big);

  vec3 col;
  float rough = 0.9;
  if (p.y > roof_above) {
    // Rammed earth and clay, smoothed by the roller, with patched areas.
    col = pv_lin(172.0, 150.0, 118.0) * (0.88 + 0.16 * big) * (0.95 + 0.08 * small) * grainy;
    if (ruin) col = mix(col, dust, 0.4);
    rough = 1.0;
  } else {
    int kind = 1;
    float wear = 0.0;
    bool carpet = false;
    bool carpet_edge = false;
    if (has_map) {
      ivec2 size = textureSize(paving_map, 0);
      vec2 uv = (s - map_box.xy) / max(map_box.zw - map_box.xy, vec2(1e-3));
      if (all(greaterThanEqual(uv, vec2(0.0))) && all(lessThan(uv, vec2(1.0)))) {
        ivec2 tc = ivec2(uv * vec2(size));
        vec2 m = texelFetch(paving_map, tc, 0).rg * 255.0;
        kind = int(m.r + 0.5);
        float w = m.g;
        carpet = w > 250.0;
        wear = carpet ? 0.0 : clamp(w / 180.0, 0.0, 1.0);
        if (carpet) {
          // A texel beside a carpet's edge draws the border.
          float e = 0.0;
          e += step(texelFetch(paving_map, clamp(tc + ivec2(1, 0), ivec2(0), size - 1), 0).g, 0.98);
          e += step(texelFetch(paving_map, clamp(tc - ivec2(1, 0), ivec2(0), size - 1), 0).g, 0.98);
          e += step(texelFetch(paving_map, clamp(tc + ivec2(0, 1), ivec2(0), size - 1), 0).g, 0.98);
          e += step(texelFetch(paving_map, clamp(tc - ivec2(0, 1), ivec2(0), size - 1), 0).g, 0.98);
          carpet_edge = e > 0.0;
        }
      }
    }
    // Slabs and bricks: cell coordinates with staggered rows.
    vec2 slab = vec2(1.2, 0.9);
    float row = floor(s.y / slab.y);
    vec2 su = vec2(s.x / slab.x + 0.5 * mod(row, 2.0), s.y / slab.y);
    vec2 sid = floor(su);
    vec2 sf = fract(su);
    float joint = 1.0 - smoothstep(0.0, 0.035, min(min(sf.x, 1.0 - sf.x), min(sf.y, 1.0 - sf.y)));
    float slab_tone = pv_hash(sid);
    float rs = pv_resolved(fw, 0.9);

    if (kind == 0) {
      col = earth;
      rough = 1.0;
    } else if (kind == 2) {
      col = pv_lin(206.0, 194.0, 170.0) * (0.94 + 0.08 * small);
      rough = 0.75;
    } else if (kind == 3) {
      col = pv_lin(158.0, 66.0, 48.0) * (0.92 + 0.1 * small);
      rough = 0.7;
    } else if (kind == 4) {
      vec2 bu = vec2(s.x / 0.33 + 0.5 * mod(floor(s.y / 0.33), 2.0), s.y / 0.33);
      vec2 bf = fract(bu);
      float bj = 1.0 - smoothstep(0.0, 0.06, min(min(bf.x, 1.0 - bf.x), min(bf.y, 1.0 - bf.y)));
      float rb = pv_resolved(fw, 0.33);
      col = pv_lin(170.0, 108.0, 74.0) * mix(1.0, 0.85 + 0.25 * pv_hash(floor(bu)), rb);
      col *= mix(1.0, mix(1.0, 0.7, bj), rb);
      rough = 0.95;
    } else if (kind == 5) {
      col = pv_lin(186.0, 170.0, 140.0) * (0.8 + 0.35 * speck);
      rough = 1.0;
    } else {
      // Flags of the terrace's limestone, a little lighter where worn flat.
      col = stone_colour.rgb * 1.1 * mix(1.0, 0.86 + 0.24 * slab_tone, rs);
      col *= mix(1.0, mix(1.0, 0.68, joint), rs);
      rough = 0.8;
    }
    col *= grainy;
    if (!ruin) {
      // Paths worn smooth and darker by the processions.
      col *= 1.0 - 0.18 * wear;
      rough -= 0.25 * wear;
      if (carpet) {
        vec3 red = pv_lin(150.0, 28.0, 30.0);
        vec3 blue = pv_lin(34.0, 52.0, 120.0);
        vec3 gold = pv_lin(214.0, 164.0, 64.0);
        vec2 mq = fract(s / 1.4) - 0.5;
        float lz = abs(mq.x) + abs(mq.y);
        vec3 field = lz < 0.2 ? gold : (lz < 0.28 ? blue : red);
        col = carpet_edge ? mix(blue, gold, step(0.5, fract(s.x * 2.0 + s.y * 2.0))) : mix(red, field, pv_resolved(fw, 1.4));
        col *= 0.92 + 0.1 * small;
        rough = 1.0;
      }
    } else {
      // Today: most plaster gone to the earth beneath, flags broken and
      // lifted, dust and tufts of dry grass in the gaps.
      float lost = pv_noise(s * 0.35) * 0.7 + small * 0.3;
      if (kind == 2 || kind == 3 || kind == 4) col = mix(col, earth, 0.8 * smoothstep(0.25, 0.7, lost));
      if (kind == 1) {
        bool gone = pv_hash(sid + 17.0) < 0.3;
        col = gone ? earth : col * (0.85 + 0.2 * pv_hash(sid + 3.0));
        col = mix(col, earth * 0.7, joint * rs);
      }
      col = mix(col, dust, 0.45 + 0.15 * big);
      float tuft = smoothstep(0.72, 0.85, pv_noise(s * 0.8) * 0.6 + speck * 0.4);
      col = mix(col, pv_lin(176.0, 164.0, 102.0), tuft * 0.6);
      rough = 1.0;
    }
  }
  ALBEDO = col;
  ROUGHNESS = clamp(rough, 0.2, 1.0);
}
