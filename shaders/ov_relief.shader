// Carved relief slabs of the stairways: the carving's image (plain stone,
// or painted when the overview swaps in the painted image) and its normal
// map, read on the slab's face.
@param sampler2D albedo_tex : white
@param sampler2D normal_tex : normal
@param vec2 uv_scale = 1.0, 1.0

@fragment
void fragment() {
  vec2 uv = UV * uv_scale;
  ALBEDO = texture(albedo_tex, uv).rgb;
  NORMAL_MAP = texture(normal_tex, uv).xyz;
  ROUGHNESS = 0.8;
}
