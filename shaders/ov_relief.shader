// Carved relief slabs: the relief's texture (plain stone or painted, as the
// paint switch swaps it) with its normal map for the carving.
@param sampler2D albedo_tex : white
@param sampler2D normal_tex : normal
@param vec2 uv_scale = 1.0, 1.0

@fragment
void fragment() {
  vec2 uv = UV * uv_scale;
  ALBEDO = texture(albedo_tex, uv).rgb;
  NORMAL_MAP = texture(normal_tex, uv).xyz;
  ROUGHNESS = 0.78;
}
