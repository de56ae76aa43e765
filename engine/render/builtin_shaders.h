#pragma once
// GLSL of the renderer's own passes (sky, post-processing, canvas, labels),
// written once for GLSL 330 core and GLSL ES 300: each needs the context's
// prelude in front.
namespace eng::builtin {

extern const char* const FULLSCREEN_VS;  // v_uv in [0, 1], depth at the far plane
extern const char* const SKY_FS;         // PHYSICAL or PROCEDURAL defined first
extern const char* const RESOLVE_FS;     // fog, fog volumes, ambient occlusion
extern const char* const SSAO_FS;
extern const char* const LUMINANCE_FS;
extern const char* const ADAPT_FS;
extern const char* const GLOW_PREFILTER_FS;
extern const char* const GLOW_DOWN_FS;
extern const char* const GLOW_UP_FS;
extern const char* const TONEMAP_FS;      // LUMA_ALPHA: perceptual luma in alpha
extern const char* const FXAA_FS;         // reads luma from alpha
extern const char* const CANVAS_VS;
extern const char* const CANVAS_FS;
extern const char* const LABEL_VS;
extern const char* const LABEL_FS;

}  // namespace eng::builtin
