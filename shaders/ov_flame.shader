// Brazier flames: two crossed quads whose UV2 runs from (0, 0) bottom left
// to (1, 1) top right. They flicker with ov_time, each brazier at its own
// pace, and burn brighter with `glow` (0 by day to 1 at night).
@param float glow = 0.0
@global float ov_time
@varying vec2 v_q
@varying float v_seed
@render cull_disabled unshaded blend_add depth_draw_never shadows_disabled

@vertex
void vertex() {
  v_q = UV2;
  vec3 at = MODEL_MATRIX[3].xyz;
  v_seed = fract(sin(dot(at.xz, vec2(12.9898, 78.233))) * 43758.5453);
  float t = ov_time * 6.0 + v_seed * 40.0;
  float flicker = 0.85 + 0.1 * sin(t) + 0.06 * sin(t * 2.3 + 1.0);
  // The tip leaps and sways; the base stays on the coals.
  VERTEX.y = 1.18 + (VERTEX.y - 1.18) * flicker * (0.8 + 0.3 * glow);
  VERTEX.x += UV2.y * 0.05 * sin(t * 1.7);
  VERTEX.z += UV2.y * 0.05 * cos(t * 1.3);
}

@fragment
void fragment() {
  vec2 q = v_q;
  float x = abs(q.x * 2.0 - 1.0);
  float width = (1.0 - q.y) * 0.85 + 0.12;
  float wobble = 0.1 * sin(q.y * 9.0 - ov_time * 11.0 + v_seed * 30.0) * q.y;
  float m = 1.0 - smoothstep(width * 0.55, width, x + wobble);
  m *= smoothstep(0.0, 0.06, q.y) * (1.0 - smoothstep(0.75, 1.0, q.y));
  vec3 hot = vec3(1.0, 0.86, 0.5), cool = vec3(0.95, 0.3, 0.05);
  vec3 c = mix(hot, cool, smoothstep(0.1, 0.9, q.y));
  ALBEDO = vec3(0.0);
  EMISSION = c * m * (0.45 + 2.6 * glow);
  ALPHA = 1.0;
}
