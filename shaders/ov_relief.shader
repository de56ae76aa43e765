// Carved relief slabs: the relief's texture (plain stone or painted, as the
// paint switch swaps it) with its normal map for the carving. A texture may
// hold `variants` slabs stacked top to bottom: each slab shows the one its
// place along the facade picks (neighbours differ), so that a register of
// slabs does not repeat one image.
@param sampler2D albedo_tex : white
@param sampler2D normal_tex : normal
@param vec2 uv_scale = 1.0, 1.0
@param float variants = 1.0
@param float slab_width = 5.925
@varying flat float v_variant

@vertex
void vertex() {
  vec3 origin = MODEL_MATRIX[3].xyz;
  float k = floor((origin.x + origin.z) / slab_width + 0.5);
  v_variant = mod(k, max(variants, 1.0));
}

@fragment
void fragment() {
  vec2 uv = UV * uv_scale;
  uv.y = (clamp(uv.y, 0.002, 0.998) + v_variant) / max(variants, 1.0);
  ALBEDO = texture(albedo_tex, uv).rgb;
  NORMAL_MAP = texture(normal_tex, uv).xyz;
  ROUGHNESS = 0.78;
}
