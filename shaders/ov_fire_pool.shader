// The ground a brazier lights at night: a square over the ground whose UV2
// runs from (0, 0) to (1, 1), drawn as added warm light that falls off
// from the fire with the square of the distance and flickers with the
// flame. Every brazier lights its ground this way, beyond the renderer's
// few point lights, so that the camp's fires read from afar.
@param float glow = 0.0
@global float ov_time
@global vec3 ov_cam
@varying vec2 v_q
@varying float v_seed
@varying float v_gain
@render cull_disabled unshaded blend_add depth_draw_never shadows_disabled

@vertex
void vertex() {
  v_q = UV2 * 2.0 - 1.0;
  vec3 at = MODEL_MATRIX[3].xyz;
  v_seed = fract(sin(dot(at.xz, vec2(12.9898, 78.233))) * 43758.5453);
  // From afar the pool grows, dimmer, so that each fire still reads as a
  // warm spot of a few pixels over the dark plain.
  float grow = clamp(distance(ov_cam, at) / 350.0, 1.0, 3.0);
  VERTEX.xz *= grow;
  v_gain = 1.0 / sqrt(grow);
}

@fragment
void fragment() {
  float r = length(v_q);
  float t = ov_time * 6.0 + v_seed * 40.0;
  float flicker = 0.9 + 0.07 * sin(t) + 0.05 * sin(t * 2.3 + 1.0);
  float fall = 1.0 / (1.0 + 14.0 * r * r) - 1.0 / 15.0;
  float m = max(fall, 0.0) * (1.0 - smoothstep(0.8, 1.0, r));
  ALBEDO = vec3(0.0);
  EMISSION = vec3(1.0, 0.55, 0.22) * m * glow * flicker * v_gain * 0.9;
  ALPHA = 1.0;
}
