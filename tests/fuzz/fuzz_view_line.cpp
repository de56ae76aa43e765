#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "scripts/overview/capture_report.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/view_line.h"

const char* kFuzzCorpusName = "view_line";

// The input is a view-line file. Every line that parses must be one that can
// make a picture, and however many lines are bad, the log hears of ten at
// most, then a count.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::size_t logged = 0;
  static const bool quiet =
      (eng::set_log_sink([](eng::LogLevel, std::string_view msg) {
         ++logged;
         for (char c : msg)
           if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();  // raw control bytes reach the log
       }),
       true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  ov::ViewPlan plan;
  plan.asked = true;
  for (const auto& l : ov::kept_lines(text, "fuzz.txt")) {
    std::string why;
    auto v = ov::parse_view_line(l.text, &why);
    if (!v) {
      if (why.empty()) __builtin_trap();
      plan.bad_lines.push_back({l.where, why});
      continue;
    }
    bool sound = v->dist > 0.0f && v->dist <= ov::OrbitCamera::FAR_PLANE && !v->png.empty() &&
                 std::fabs(v->target.x) <= ov::VIEW_NUMBER_MAX && std::fabs(v->target.y) <= ov::VIEW_NUMBER_MAX &&
                 std::fabs(v->target.z) <= ov::VIEW_NUMBER_MAX && std::isfinite(v->yaw_deg) &&
                 std::isfinite(v->pitch_deg) && (!v->frames || (*v->frames >= 1 && *v->frames <= ov::VIEW_FRAMES_MAX)) &&
                 (!v->hour || (*v->hour >= 0.0 && *v->hour <= 24.0)) && (!v->hour || v->frames);
    if (!sound) __builtin_trap();
    plan.shots.push_back({l.where, *v});
  }
  logged = 0;
  ov::CaptureReport report(nullptr);
  report.plan(plan);
  if (logged > ov::CaptureReport::SHOWN_BAD_LINES + 1) __builtin_trap();
  for (const auto& shot : plan.shots) report.taken(shot.view.png);
  if (report.finish() != (plan.bad_lines.empty() ? 0 : 1)) __builtin_trap();
  return 0;
}
