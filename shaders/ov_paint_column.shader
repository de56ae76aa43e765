// Stone column capitals and bases, one row of columns per mesh. Bare: the
// grey limestone of `stone_colour` (the grain texture modulates it about 1). Painted by `mode`:
//   0 composite capital: drooping-leaf bell, upright palm, blue volutes with
//     gold scrolls, bull protomes;
//   1 bull protomes set straight on the shaft;
//   2 bell base of pendant leaves with a banded torus;
//   3 square two-stepped plinth with a ribbed torus.
// Heights follow the Apadana column (19.105 m) scaled by `zscale`; `y0` is
// the mesh's foot, `top_h` its height; `centres` (x, z) the column axes;
// `prot_axis` the axis (0: x, 1: z) along which the bulls look.
@param sampler2D albedo_tex : white
@param sampler2D normal_tex : normal
@param vec2 uv_scale = 1.0, 1.0
@param bool painted = true
@param int mode = 0
@param vec2[8] centres
@param int n_centres = 0
@param float y0 = 0.0
@param float top_h = 1.0
@param float zscale = 1.0
@param int prot_axis = 0
@param color stone_colour = 0.522, 0.502, 0.478, 1.0
@param color polished_colour = 0.243, 0.231, 0.224, 1.0

@common
float k_hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float k_noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(k_hash(i), k_hash(i + vec2(1.0, 0.0)), u.x), mix(k_hash(i + vec2(0.0, 1.0)), k_hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
vec3 k_lin(float r, float g, float b) { return srgb_to_linear(vec3(r, g, b) / 255.0); }

@fragment
void fragment() {
  vec3 lp = LOCAL_POSITION;
  // The nearest column axis.
  vec2 c = vec2(lp.x, lp.z);
  float best = 1e30;
  for (int i = 0; i < 8; ++i) {
    if (i >= n_centres) break;
    float d = dot(lp.xz - centres[i], lp.xz - centres[i]);
    if (d < best) {
      best = d;
      c = centres[i];
    }
  }
  vec2 q = lp.xz - c;  // from the axis, (x, z)
  float r = length(q);
  float ang = atan(q.y, q.x);
  float t = (lp.y - y0) / max(zscale, 1e-3);  // Apadana metres above the mesh foot
  float fw = max(fwidth(t), 1e-4);
  float detail = 1.0 - smoothstep(0.04, 0.25, fw);

  vec3 tex = texture(albedo_tex, UV * uv_scale).rgb;
  NORMAL_MAP = texture(normal_tex, UV * uv_scale).xyz;
  float n1 = k_noise(vec2(ang * 6.0, t * 5.0)) * 0.6 + k_noise(vec2(ang * 20.0, t * 17.0)) * 0.4;
  vec3 stone = stone_colour.rgb * (0.86 + 0.22 * n1);
  vec3 col = stone;
  float rough = 0.7;

  if (painted) {
    vec3 red = k_lin(168.0, 48.0, 34.0);
    vec3 blue = k_lin(34.0, 82.0, 168.0);
    vec3 green = k_lin(46.0, 128.0, 86.0);
    vec3 gold = k_lin(222.0, 170.0, 62.0);
    vec3 cream = k_lin(236.0, 226.0, 204.0);
    vec3 dark = k_lin(40.0, 44.0, 66.0);
    vec3 paint = stone;
    float sector = ang / (2.0 * PI) + 0.5;

    // The bulls: from a protome's axis, `a` along the look, `b` across.
    float a = abs(prot_axis == 0 ? q.x : q.y);
    float b = prot_axis == 0 ? q.y : q.x;
    float bull_t0 = mode == 1 ? 0.2 : 3.95;
    bool in_bulls = (mode == 0 || mode == 1) && t >= bull_t0;
    if (in_bulls) {
      float bt = (t - bull_t0) / 1.655;  // 0 at the bulls' foot, 1 at the saddle top
      paint = blue;
      // Curled mane on the shoulders.
      if (a > 0.6 && a < 1.5 && bt > 0.35) paint = mix(blue, dark, step(0.5, fract((b + bt * 3.0) * 4.0)) * detail);
      if (a > 1.4 && a < 1.75) paint = mix(red, gold, step(0.55, fract(bt * 7.0)) * detail);  // collar
      if (a > 1.75) paint = k_lin(196.0, 160.0, 104.0);                                    // face
      if (a > 1.95 && bt > 0.78) paint = gold;                                              // horns and ears
      if (bt < 0.26 && a > 1.1) paint = mix(dark, gold, step(0.8, fract(a * 3.0)) * detail);  // folded legs, hooves
      if (a < 0.44) paint = bt > 0.9 ? gold : red;                                          // the saddle
    } else if (mode == 0) {
      if (t < 1.0) {
        // Drooping leaves, red at the tips.
        float leaf = fract(sector * 16.0);
        paint = mix(green, blue, step(0.5, fract(sector * 8.0)));
        if (abs(leaf - 0.5) < 0.05) paint = gold;
        if (t < 0.22) paint = red;
        paint = mix(mix(green, blue, 0.5), paint, detail);
      } else if (t < 2.25) {
        // The upright palm, a red rim.
        float leaf = fract(sector * 16.0);
        paint = mix(gold, green, step(0.5, fract(sector * 8.0)));
        if (abs(leaf - 0.5) < 0.06) paint = cream;
        if (t > 2.08) paint = red;
        paint = mix(mix(gold, green, 0.5), paint, detail);
      } else {
        // The volutes: cream panels, blue scrolls ringed in gold, a blue core.
        float rad = abs(q.x) > abs(q.y) ? abs(q.x) : abs(q.y);
        float side = abs(q.x) > abs(q.y) ? q.y : q.x;
        paint = blue;
        if (rad > 0.57) {
          paint = cream;
          float dt = min(abs(t - 2.52), abs(t - 3.68));
          float d = length(vec2(abs(side) - 0.32, dt));
          if (d < 0.29) paint = mix(blue, gold, step(0.55, fract(d / 0.075)) * detail);
          if (d < 0.06) paint = gold;
          if (abs(t - 3.1) < 0.45 && abs(side) < 0.14) paint = red;
        }
      }
    } else if (mode == 2) {
      if (t < 0.88) {
        // Pendant leaves pointing down, outlined in gold.
        float leaf = fract(sector * 24.0) - 0.5;
        float shape = abs(leaf) * 2.0 - (1.0 - t / 0.88) * 0.35;
        paint = mix(blue, green, step(0.5, fract(sector * 12.0)));
        if (shape > 0.72) paint = gold;
        if (t < 0.1) paint = red;
        paint = mix(mix(blue, green, 0.5), paint, detail);
      } else {
        paint = mix(gold, red, step(0.5, fract((t - 0.88) / 0.13)) * detail);
      }
    } else if (mode == 3) {
      if (t < 0.9) {
        // Plinth steps: polished dark stone, a red rule under each tread.
        paint = polished_colour.rgb * (0.9 + 0.2 * n1);
        if (fract(t / 0.45) > 0.82) paint = red;
        rough = 0.35;
      } else {
        paint = mix(gold, blue, step(0.5, fract((t - 0.9) / 0.1)) * detail);
      }
    }
    col = paint * (0.92 + 0.12 * n1);
    rough = mode == 3 && t < 0.9 ? 0.35 : 0.6;
  }
  ALBEDO = col * tex;
  ROUGHNESS = rough;
}
