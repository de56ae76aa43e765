// The overview's figures: people, animals, vehicles, props and box lists.
//
// Vertices carry (part code, colour slot code) as UV and the part's pivot as
// UV2. A routed figure has an identity instance transform: this program
// places it on its route at ov_time + phase (the same computation as the
// overview's route_pos), turns it to its heading, moves its limbs by the
// distance walked, and shows the near or the far mesh by its distance from
// ov_cam. Instance data: colour rgb = first colour, alpha = the figure's
// scale; custom = (route row, phase, second colour, third colour), colours
// packed as r * 65536 + g * 256 + b.
//
// Route texture: two texels per key frame, the routes end to end, wrapped
// into rows of route_width texels (route_image.h). Texel 2i of a route: x,
// height, z (scene frame), time. Texel 2i + 1: heading (radians; 0 faces
// scene +z, positive turns east toward north), distance walked since the
// loop began, action code, speed.
@param bool routed = false
@param int lod = 0
@param float lod_near = 260.0
@param sampler2D routes : black
@param int kf = 64
@param int route_width = 128
@param float stride = 1.5
@param float leg_swing = 0.45
@param float arm_swing = 0.35
@param float bob = 0.035
@global float ov_time
@global vec3 ov_cam
@varying vec3 v_albedo
@varying float v_metal
@render cull_disabled

@common
// Part codes.
#define P_BODY 0
#define P_LEG_A 1
#define P_LEG_B 2
#define P_ARM_L 3
#define P_ARM_R 4
#define P_WHEEL 5
#define P_WING_L 6
#define P_WING_R 7
#define P_FLAG 8
#define P_SKIRT 9
#define P_HEAD 10
// Action codes of the key frames.
#define A_BOW 1
#define A_WORK 2
#define A_GRAZE 3
#define A_TALK 4

@vertex
// Turns about the line through (y, z) = h parallel to x; positive carries
// +y toward +z (a hanging limb swings backward).
vec3 turn_x(vec3 p, vec2 h, float a) {
  float c = cos(a), s = sin(a);
  vec2 q = p.yz - h;
  return vec3(p.x, h.x + c * q.x - s * q.y, h.y + s * q.x + c * q.y);
}
vec3 turn_x_dir(vec3 n, float a) {
  float c = cos(a), s = sin(a);
  return vec3(n.x, c * n.y - s * n.z, s * n.y + c * n.z);
}
// Turns about the line through (x, y) = (h.y, h.x) parallel to z; positive
// carries +x toward +y.
vec3 turn_z(vec3 p, vec2 h, float a) {
  float c = cos(a), s = sin(a);
  vec2 q = p.xy - vec2(h.y, h.x);
  return vec3(h.y + c * q.x - s * q.y, h.x + s * q.x + c * q.y, p.z);
}
vec3 turn_z_dir(vec3 n, float a) {
  float c = cos(a), s = sin(a);
  return vec3(c * n.x - s * n.y, s * n.x + c * n.y, n.z);
}
// The figure frame faces +z; a heading turns it about up.
vec3 heading_dir(vec3 p, float yaw) {
  float c = cos(yaw), s = sin(yaw);
  return vec3(c * p.x + s * p.z, p.y, -s * p.x + c * p.z);
}
vec4 key_texel(int row, int i, int half_) {
  int at = (row * kf + i) * 2 + half_;
  return texelFetch(routes, ivec2(at % route_width, at / route_width), 0);
}
float wrap_angle(float a) { return a - 2.0 * PI * floor((a + PI) / (2.0 * PI)); }
float hash1(float n) { return fract(sin(n * 12.9898 + 4.1414) * 43758.5453); }

// The colour of a slot, linear.
vec3 slot_colour(int slot, vec3 c1, vec3 c2, vec3 c3, float seed) {
  if (slot == 0) return c1;
  if (slot == 1) return c2;
  if (slot == 2) return c3;
  if (slot == 3) return srgb_to_linear(mix(vec3(0.80, 0.60, 0.45), vec3(0.47, 0.31, 0.21), hash1(seed)));
  const vec3 fixed_[20] = vec3[20](
      vec3(0.0), vec3(0.0), vec3(0.0), vec3(0.0),
      vec3(0.85, 0.66, 0.24),  // GOLD
      vec3(0.45, 0.31, 0.18),  // WOOD
      vec3(0.13, 0.11, 0.10),  // DARK
      vec3(0.90, 0.87, 0.78),  // LINEN
      vec3(0.64, 0.43, 0.22),  // BRONZE
      vec3(0.82, 0.70, 0.42),  // STRAW
      vec3(0.70, 0.38, 0.24),  // TERRA
      vec3(0.93, 0.92, 0.88),  // WHITE
      vec3(0.42, 0.26, 0.15),  // LEATHER
      vec3(0.88, 0.84, 0.74),  // WOOL
      vec3(0.52, 0.42, 0.31),  // FELT
      vec3(0.66, 0.12, 0.10),  // RED
      vec3(0.56, 0.46, 0.34),  // MUD
      vec3(0.52, 0.36, 0.24),  // ROOF
      vec3(0.79, 0.75, 0.67),  // STONE
      vec3(0.22, 0.45, 0.26)   // GREEN
  );
  return srgb_to_linear(fixed_[clamp(slot, 0, 19)]);
}

void vertex() {
  int part = int(UV.x + 0.5);
  int slot = int(UV.y + 0.5);
  vec2 pv = UV2;
  vec3 p = VERTEX;
  vec3 n = NORMAL;

  vec3 c1 = srgb_to_linear(INSTANCE_COLOR.rgb);
  vec3 c2 = srgb_to_linear(unpack_rgb(INSTANCE_CUSTOM.z));
  vec3 c3 = srgb_to_linear(unpack_rgb(INSTANCE_CUSTOM.w));
  if (!routed && INSTANCE_CUSTOM.w == 0.0) {
    // Box lists come without instance colours: cloth, gold and blue.
    c1 = srgb_to_linear(vec3(0.72, 0.21, 0.16));
    c2 = srgb_to_linear(vec3(0.85, 0.65, 0.23));
    c3 = srgb_to_linear(vec3(0.18, 0.37, 0.66));
  }
  float seed = INSTANCE_CUSTOM.x * 7.31 + INSTANCE_CUSTOM.y * 0.173;
  v_albedo = slot_colour(slot, c1, c2, c3, seed);
  v_metal = (slot == 4 || slot == 8) ? 1.0 : 0.0;

  float t = ov_time + INSTANCE_CUSTOM.y;
  if (part == P_FLAG) {
    // The cloth waves more the further it hangs from pole and crossbar.
    float len = pv.x;
    p.z += 0.16 * len * sin(t * 3.1 - len * 3.0 + p.x * 2.0);
  }
  if (!routed) {
    VERTEX = p;
    NORMAL = n;
    return;
  }

  // Where on the route: exactly the overview's route_pos.
  int row = int(INSTANCE_CUSTOM.x + 0.5);
  int last = max(kf - 1, 0);
  float period = max(key_texel(row, last, 0).w, 0.01);
  float tau = mod(ov_time + INSTANCE_CUSTOM.y, period);
  int lo = 0, hi = last;
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    if (key_texel(row, mid, 0).w <= tau)
      lo = mid;
    else
      hi = mid - 1;
  }
  int ia = lo, ib = min(lo + 1, last);
  vec4 ka = key_texel(row, ia, 0), kb = key_texel(row, ib, 0);
  vec4 sa = key_texel(row, ia, 1), sb = key_texel(row, ib, 1);
  float dt = max(kb.w - ka.w, 0.0001);
  float f = clamp((tau - ka.w) / dt, 0.0, 1.0);
  vec3 at = mix(ka.xyz, kb.xyz, f);

  // Near mesh within lod_near of the camera, far mesh beyond: the other
  // collapses to one point and costs no fill.
  float cam_d = length(at - ov_cam);
  if ((lod == 1 && cam_d > lod_near) || (lod == 2 && cam_d <= lod_near)) {
    VERTEX = at;
    NORMAL = vec3(0.0, 1.0, 0.0);
    return;
  }

  // Heading of the key frame in force, turning toward the next one over
  // the last 0.6 s before it.
  float w = smoothstep(kb.w - 0.6, kb.w, tau) * float(ib != ia);
  float yaw = sa.x + wrap_angle(sb.x - sa.x) * w;

  // Gait from the ground covered, so feet keep pace with the route.
  float walked = mix(sa.y, sb.y, f);
  float moving = (tau >= ka.w && ib != ia) ? clamp((sb.y - sa.y) / dt / 0.35, 0.0, 1.0) : 0.0;
  float cyc = 2.0 * PI * walked / max(stride, 0.01);
  float s = sin(cyc) * moving;
  int action = int(sa.z + 0.5);

  if (part == P_LEG_A) {
    float a = -leg_swing * s;
    p = turn_x(p, pv, a);
    n = turn_x_dir(n, a);
  } else if (part == P_LEG_B) {
    float a = leg_swing * s;
    p = turn_x(p, pv, a);
    n = turn_x_dir(n, a);
  } else if (part == P_ARM_L || part == P_ARM_R) {
    float side = part == P_ARM_L ? 1.0 : -1.0;
    float a = side * arm_swing * s;
    if (action == A_WORK) a = part == P_ARM_R ? -1.0 - 0.6 * sin(t * 4.0) : -0.6 - 0.25 * sin(t * 4.0);
    if (action == A_TALK && part == P_ARM_L) a = -1.25 + 0.15 * sin(t * 3.0);
    p = turn_x(p, pv, a);
    n = turn_x_dir(n, a);
  } else if (part == P_SKIRT) {
    float a = 0.04 * sin(2.0 * cyc) * moving;
    p = turn_x(p, pv, a);
    n = turn_x_dir(n, a);
  } else if (part == P_HEAD) {
    float a = 0.05 * sin(2.0 * cyc) * moving;
    if (action == A_GRAZE) a = 0.9 + 0.06 * sin(t * 1.3);
    if (action == A_TALK) a = 0.06 * sin(t * 2.1);
    p = turn_x(p, pv, a);
    n = turn_x_dir(n, a);
  } else if (part == P_WHEEL) {
    // Rolling: the axle's height is the wheel's radius.
    float a = walked / max(pv.x, 0.05);
    p = turn_x(p, pv, a);
    n = turn_x_dir(n, a);
  } else if (part == P_WING_L || part == P_WING_R) {
    // Beats, with glides between.
    float beat = 0.75 * sin(t * 9.0 + INSTANCE_CUSTOM.y * 1.7) * (0.35 + 0.65 * smoothstep(-0.3, 0.4, sin(t * 0.7)));
    float a = part == P_WING_L ? beat : -beat;
    p = turn_z(p, pv, a);
    n = turn_z_dir(n, a);
  }
  if (action == A_BOW || action == A_WORK) {
    // The upper body bends forward at the hip.
    float a = action == A_BOW ? 0.55 : 0.2;
    float k = smoothstep(0.85, 1.0, VERTEX.y);
    p = mix(p, turn_x(p, vec2(0.9, 0.0), a), k);
    n = normalize(mix(n, turn_x_dir(n, a), k));
  }
  p.y += bob * (0.5 - 0.5 * cos(2.0 * cyc)) * moving;

  float scale = INSTANCE_COLOR.a > 0.01 ? INSTANCE_COLOR.a : 1.0;
  VERTEX = at + heading_dir(p * scale, yaw);
  NORMAL = heading_dir(n, yaw);
}

@fragment
void fragment() {
  // Lathes face inward, boxes outward: whichever face shows is lit as
  // seen, its flat normal turned toward the viewer.
  NORMAL = dot(WORLD_NORMAL, VIEW) < 0.0 ? -WORLD_NORMAL : WORLD_NORMAL;
  ALBEDO = v_albedo;
  METALLIC = v_metal * 0.8;
  ROUGHNESS = mix(0.85, 0.4, v_metal);
}
