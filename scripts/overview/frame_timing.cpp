/*
 * Samples the view in two runs of equal length, the first for render and pass times, the second
 * for CPU time with submission off. Being a coroutine, it lets the tree run a frame between
 * samples. The renderer's two switches are shared state, so each is set just before its run and
 * put back right after it.
 */
#include "scripts/overview/frame_timing.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/renderer.h"

namespace ov {
namespace {

// Sorts its own copy, so the caller's samples keep their order. An even count averages the middle
// two: 4, 1, 3, 2 gives 2.5.
double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

eng::Task<> time_frames(eng::SceneTree& tree, std::string name, int frames) {
  auto* r = tree.service<eng::Renderer>();
  // At least one frame must be sampled, since the minimum and maximum below are dereferenced.
  if (!r || frames <= 0) co_return;
  frames = std::min(frames, FRAME_TIMING_MAX_FRAMES);
  std::vector<double> total;
  std::vector<std::vector<double>> pass_ms(eng::RENDER_PASS_COUNT);
  r->set_pass_timing(true);
  co_await tree.frames(1);  // the frame under way when timing began is not counted
  for (int i = 0; i < frames; ++i) {
    co_await tree.frames(1);
    const eng::FrameStats& s = r->stats();
    total.push_back(s.render_ms);
    for (int p = 0; p < eng::RENDER_PASS_COUNT; ++p) pass_ms[p].push_back(s.passes[p].ms);
  }
  r->set_pass_timing(false);
  // Copied before submission goes off, so the printed counts belong to the last timed frame.
  const eng::FrameStats last = r->stats();
  // Our own CPU: the same frames prepared in full, nothing sent to GL.
  std::vector<double> cpu;
  r->set_submission_enabled(false);
  co_await tree.frames(1);
  for (int i = 0; i < frames; ++i) {
    co_await tree.frames(1);
    cpu.push_back(r->stats().process_time_ms);
  }
  r->set_submission_enabled(true);
  co_await tree.frames(1);  // the picture is drawn again

  char buf[256];
  std::snprintf(buf, sizeof buf, "FRAMETIME %s tier=%s frames=%d ms=%.1f/%.1f/%.1f cpu=%.2f draws=%llu tris=%lluk",
                name.c_str(), r->tier_name(), frames, *std::min_element(total.begin(), total.end()), median(total),
                *std::max_element(total.begin(), total.end()), median(cpu),
                static_cast<unsigned long long>(last.draw_calls), static_cast<unsigned long long>(last.primitives / 1000));
  eng::print_line(buf);
  std::string line = "FRAMEPASS " + name;
  for (int p = 0; p < eng::RENDER_PASS_COUNT; ++p) {
    // Times are medians over the run, but counts come from the last frame, with thousands rounded
    // down: 1999 prints as 1k.
    const eng::PassStats& ps = last.passes[p];
    std::snprintf(buf, sizeof buf, " %s=%.1f/%llu/%lluk", eng::render_pass_name(eng::RenderPass(p)), median(pass_ms[p]),
                  static_cast<unsigned long long>(ps.draw_calls), static_cast<unsigned long long>(ps.primitives / 1000));
    line += buf;
  }
  eng::print_line(line);
}

}  // namespace ov
