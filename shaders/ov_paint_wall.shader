// Plastered mud-brick walls of the terrace. Painted: lime plaster in the
// wall's base colour, a red dado with a blue and white rule above the floor,
// and under the wall top a blue frieze of rosettes between red and ochre
// bands. Bare: the mud brick in its courses over a low stone footing.
// The floor map (one texel per floor cell: floor height, highest built
// height) tells each point of a wall where its floor and its top lie.
@param color base = 0.886, 0.847, 0.761, 1.0
@param sampler2D grain : white
@param bool painted = true
@param sampler2D floor_map : black
@param vec4 map_box = 0.0, 0.0, 1.0, 1.0
@param bool has_map = false

@common
float w_hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float w_noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(w_hash(i), w_hash(i + vec2(1.0, 0.0)), u.x), mix(w_hash(i + vec2(0.0, 1.0)), w_hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
vec3 w_lin(float r, float g, float b) { return srgb_to_linear(vec3(r, g, b) / 255.0); }
// 1 while a pattern of `period` metres is resolved on screen, 0 once a
// pixel covers it.
float w_resolved(float fw, float period) { return 1.0 - smoothstep(0.25, 0.9, fw / period); }

@fragment
void fragment() {
  vec3 p = WORLD_POSITION;
  vec3 n = WORLD_NORMAL;
  bool top_face = abs(n.y) > 0.7;
  // Along the wall and up it.
  float along = abs(n.x) > abs(n.z) ? p.z : p.x;
  vec2 wc = top_face ? p.xz : vec2(along, p.y);
  float fw = max(length(fwidth(wc)), 1e-4);

  vec3 g = texture(grain, wc * 0.21).rgb;
  float grain_l = dot(g, vec3(0.3333));
  float speck = w_noise(wc * 3.1) * 0.6 + w_noise(wc * 0.7) * 0.4;

  // Floor and top from the map: the floor on the room side of the face,
  // the top as the higher of both sides.
  float floor_h = -1000.0, top_h = -1000.0;
  if (has_map) {
    ivec2 size = textureSize(floor_map, 0);
    float res = (map_box.z - map_box.x) / float(max(size.x, 1));
    vec2 site = vec2(p.x, -p.z);
    vec2 ns = normalize(vec2(n.x, -n.z) + vec2(1e-5));
    vec2 a = (site + ns * res * 0.7 - map_box.xy) / res;
    vec2 b = (site - ns * res * 0.7 - map_box.xy) / res;
    ivec2 ia = clamp(ivec2(floor(a)), ivec2(0), size - 1);
    ivec2 ib = clamp(ivec2(floor(b)), ivec2(0), size - 1);
    vec2 ta = texelFetch(floor_map, ia, 0).rg;
    vec2 tb = texelFetch(floor_map, ib, 0).rg;
    floor_h = ta.r > -50.0 ? ta.r : tb.r;
    top_h = max(ta.g, tb.g);
    if (floor_h < -50.0 || top_h < floor_h + 2.0) floor_h = top_h = -1000.0;
  }
  bool banded = floor_h > -50.0 && !top_face;
  float rel = p.y - floor_h;    // above the floor
  float down = top_h - p.y;     // below the wall top

  vec3 col;
  float rough = 0.92;
  if (painted) {
    vec3 plaster = base.rgb * mix(1.0, 0.78 + 0.3 * grain_l, 0.5) * (0.94 + 0.08 * speck);
    col = plaster;
    if (banded) {
      vec3 red = w_lin(142.0, 47.0, 34.0);
      vec3 blue = w_lin(42.0, 92.0, 170.0);
      vec3 ochre = w_lin(204.0, 152.0, 58.0);
      vec3 white = w_lin(236.0, 230.0, 214.0);
      float rv = w_resolved(fw, 0.5);
      // The dado and its rules, high enough to clear a stone footing.
      if (rel < 2.5) {
        col = red * (0.92 + 0.1 * speck);
        rough = 0.75;
      } else if (rel < 2.64) {
        col = mix(mix(red, blue, 0.5), blue, rv);
      } else if (rel < 2.72) {
        col = mix(plaster, white, rv);
      }
      // The frieze below the cornice: ochre, a blue field of rosettes, red.
      if (down > 1.25 && down < 3.1 && rel > 4.0) {
        if (down < 1.4) {
          col = ochre;
        } else if (down < 2.9) {
          float cell = fract(along / 1.5) - 0.5;
          float v = (down - 2.15) / 0.75;
          vec2 q = vec2(cell * 2.0, v);
          float r = length(q);
          float petals = 0.5 + 0.5 * cos(atan(q.y, q.x) * 12.0);
          float rosette = step(r, 0.62 + 0.22 * petals) * step(0.02, r);
          float heart = step(r, 0.2);
          vec3 motif = mix(blue, mix(white, ochre, heart), rosette);
          // Far away the frieze reads as its mean colour.
          col = mix(mix(blue, white, 0.3), motif, w_resolved(fw, 1.5));
          rough = 0.8;
        } else {
          col = red;
        }
      }
    }
  } else {
    // Bare: mud brick in courses of 0.13 m, bricks 0.36 m long, each course
    // shifted by half a brick.
    vec3 mud = mix(w_lin(168.0, 138.0, 102.0), base.rgb * 0.75, 0.25);
    float course = floor(wc.y / 0.13);
    float u = wc.x / 0.36 + 0.5 * mod(course, 2.0);
    vec2 brick = vec2(floor(u), course);
    float tone = 0.86 + 0.22 * w_hash(brick);
    float fu = fract(u), fv = fract(wc.y / 0.13);
    float joint = max(1.0 - smoothstep(0.0, 0.05, min(fu, 1.0 - fu)), 1.0 - smoothstep(0.0, 0.12, min(fv, 1.0 - fv)));
    float rb = w_resolved(fw, 0.13);
    col = mud * mix(1.0, tone, rb) * mix(1.0, mix(1.0, 0.72, joint), rb);
    col *= 0.85 + 0.25 * speck * mix(1.0, grain_l, 0.4);
    if (banded) {
      // Rain wash and rising damp darken the lowest courses; a footing of
      // grey stone carries the brick.
      col *= mix(0.82, 1.0, smoothstep(0.4, 1.6, rel));
      if (rel < 0.45) col = w_lin(138.0, 130.0, 121.0) * (0.85 + 0.2 * speck);
    }
    rough = 1.0;
  }
  ALBEDO = col;
  ROUGHNESS = rough;
}
