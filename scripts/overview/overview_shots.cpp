/*
 * Takes the pictures that command-line arguments ask for, prints figures about the frames, and
 * ends the program with an exit code from the report. maybe_shots() runs as a spawned task: a
 * follow or tour argument hands the run to one_shot_mode(), otherwise the view lines are worked
 * through in order. The pictures go through save_capture(), and their outcome is told to a
 * CaptureReport. Waits are counted in frames, so the scene goes on rendering between a change and
 * the picture of it. Without any capture argument the task returns and the program runs on.
 */
#include "scripts/overview/overview_shots.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/content_root.h"
#include "engine/render/renderer.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/label_3d.h"
#include "engine/ui/canvas_layer.h"
#include "scripts/overview/capture_report.h"
#include "scripts/overview/frame_timing.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_follow.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_lighting.h"
#include "scripts/overview/overview_tour.h"
#include "scripts/overview/overview_ui.h"
#include "scripts/overview/quiz.h"
#include "scripts/overview/tour_shots.h"
#include "scripts/overview/view_line.h"

namespace ov {
namespace {

// True only when the number takes up the whole text: "12" passes, while "", " 12" and "12x" do
// not. from_chars also reads "inf" and "nan", which isfinite turns away. `out` may be written even
// on false (12 for "12x"), so use it only after true.
bool parse_real(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Stays all zero when there is no renderer, so the differences perf_split() makes are zero too.
struct Counts {
  long draws = 0, prims = 0;
  long shadow_draws = 0, shadow_prims = 0;  // of which in the shadow maps
};

}  // namespace

bool save_capture(eng::SceneTree& tree, const std::string& path, const std::string& note,
                  std::string* why, const std::string& source) {
  // Each failure leaves through here, which keeps the log line, `why` and the false result
  // together.
  auto fail = [&](const std::string& what) {
    eng::log_error(source + ": could not save " + eng::printable(path) + ": " + what);
    if (why) *why = what;
    return false;
  };
  auto* r = tree.service<eng::Renderer>();
  if (!r) return fail("no renderer");
  std::string err;
  auto img = r->capture_frame(&err);
  if (!img) return fail(err);
  if (!img->save_png(path, &err)) {
    // The writer names the path itself.
    std::string own = path + ": ";
    // fail() prints the path itself, so a leading one is cut off: "a.png: disk full" becomes "disk
    // full".
    return fail(err.rfind(own, 0) == 0 ? err.substr(own.size()) : err);
  }
  eng::print_line("shot saved " + path + note);
  return true;
}

void print_shot_perf(eng::SceneTree& tree) {
  auto* r = tree.service<eng::Renderer>();
  if (!r) return;
  char buf[96];
  // Whole thousands, rounded down: 1,234,567 primitives print as 1234k, 999 as 0k.
  std::snprintf(buf, sizeof buf, "SHOTPERF fps=%d draws=%d tris=%dk", int(r->stats().fps), int(r->stats().draw_calls),
                int(r->stats().primitives / 1000));
  eng::print_line(buf);
}

static eng::Task<Counts> perf_measure(eng::SceneTree& tree) {
  // The counters belong to frames already drawn, so some must pass after the caller shows or hides
  // something before they tell of it.
  co_await tree.frames(4);
  Counts c;
  if (auto* r = tree.service<eng::Renderer>()) {
    c.draws = long(r->stats().draw_calls);
    c.prims = long(r->stats().primitives);
    c.shadow_draws = long(r->stats().shadow_draw_calls);
    c.shadow_prims = long(r->stats().shadow_primitives);
  }
  co_return c;
}

eng::Task<std::string> perf_split(eng::SceneTree& tree, eng::DirectionalLight3D* sun) {
  Counts base = co_await perf_measure(tree);
  char buf[128];
  std::snprintf(buf, sizeof buf, "SPLIT total %ld/%ldk", base.draws, base.prims / 1000);
  std::string line = buf;
  std::snprintf(buf, sizeof buf, "SPLITSHADOWS total %ld/%ldk", base.shadow_draws, base.shadow_prims / 1000);
  std::string shadow_line = buf;
  for (const char* cls : {"agents", "trees", "houses", "details", "parts", "terrain", "shadows"}) {
    std::vector<std::pair<eng::Node3D*, bool>> hidden;
    bool shadows = std::string(cls) == "shadows";
    bool had_shadow = sun && sun->shadow_enabled;
    if (shadows) {
      if (sun) sun->shadow_enabled = false;
    } else {
      // Walks a copy of the group's list, apart from the one the tree keeps.
      for (eng::Node* n : std::vector<eng::Node*>(tree.nodes_in_group(std::string("perf_") + cls)))
        if (auto* n3 = dynamic_cast<eng::Node3D*>(n)) {
          hidden.emplace_back(n3, n3->visible());
          n3->set_visible(false);
        }
    }
    Counts m = co_await perf_measure(tree);
    // A class costs what disappears with it: 900 draws in the base and 650 with the trees hidden
    // give "trees 250". The counts are signed, as a moving scene may draw more than the base did
    // and give a negative figure.
    std::snprintf(buf, sizeof buf, "  %s %ld/%ldk", cls, base.draws - m.draws, (base.prims - m.prims) / 1000);
    line += buf;
    std::snprintf(buf, sizeof buf, "  %s %ld/%ldk", cls, base.shadow_draws - m.shadow_draws,
                  (base.shadow_prims - m.shadow_prims) / 1000);
    shadow_line += buf;
    if (shadows) {
      if (sun) sun->shadow_enabled = had_shadow;
    } else {
      // Put back before the next class is hidden, so that each measurement lacks one class only
      // and compares with the same base.
      for (auto& [n, vis] : hidden) n->set_visible(vis);
    }
  }
  eng::print_line(line);
  eng::print_line(shadow_line);
  co_return line;
}

void Captures::prepare_view_captures() {
  eng::SceneTree& t = *root_.tree();
  // The quiz and information panels are built into this layer, so a picture that should show them
  // needs "--ui" as well.
  if (auto* layer = root_.interface().layer()) layer->set_visible(t.has_arg("--ui"));
  // The start already made every paint material bare for "--paint=0".
  if (t.has_arg("--paint=0")) root_.set_painted(false);
  if (t.has_arg("--now")) root_.set_now(true);
  if (t.has_arg("--quiz")) {
    // The cast gives null both for no quiz at all and for an activity of another type; either way
    // the warning follows.
    if (auto* quiz = dynamic_cast<Quiz*>(root_.activities.quiz))
      quiz->start();
    else
      eng::log_warning("overview: --quiz: this scene has no quiz");
  }
  if (t.has_arg("--about")) root_._show_about();
  for (const auto& a : t.args) {
    if (a.rfind("--info=", 0) != 0) continue;
    std::string id = a.substr(7);
    bool found = false;
    for (auto& e : root_.labels().entries())
      if (e.data.id == id) {
        root_._show_info(e.data, false);
        found = true;
      }
    if (!found) eng::log_warning("overview: " + a + ": no place has that id");
  }
}


eng::Task<> Captures::follow_shot(const std::string& value, CaptureReport& report) {
  constexpr int DEFAULT_FRAMES = 600;
  eng::SceneTree& t = *root_.tree();
  const auto comma = value.find(',');
  // Without a comma, `comma` is npos and substr() returns the whole value. The first comma ends
  // the path, so a path cannot contain one.
  const std::string png = value.substr(0, comma);
  int frames = DEFAULT_FRAMES;
  if (comma != std::string::npos) {
    double n;
    // The upper bound keeps the number within int before the cast. "a.png,90.7" waits 90 frames;
    // "a.png,0.5" is below 1 and falls back to the default with a warning.
    if (parse_real(value.substr(comma + 1), n) && n >= 1.0 && n < 1e7)
      frames = int(n);
    else
      eng::log_warning("overview: --followshot=" + value + ": expected a number of frames after the path; waiting " +
                       std::to_string(DEFAULT_FRAMES));
  }
  if (png.empty()) {
    report.failed("--followshot=" + eng::printable(value), "expected the path of a PNG file");
    co_return;
  }
  // Announced before the wait, so the report knows of the picture even if the task does not get as
  // far as saving it.
  report.expect(png);
  if (auto* layer = root_.interface().layer()) layer->set_visible(true);
  root_.follow().start_follow();
  co_await t.frames(frames);
  if (save_capture(t, png, " following " + std::to_string(root_.follow().followed_nation())))
    report.taken(png);
  else
    report.failed(png, {});
}

eng::Task<> Captures::one_shot_mode(const std::string& arg, CaptureReport& report) {
  if (arg.rfind("--followshot=", 0) == 0) {
    co_await follow_shot(arg.substr(13), report);
    co_return;
  }
  eng::SceneTree& t = *root_.tree();
  TourShotScene scene;
  // Asks for the panel at each call instead of keeping a pointer, because a rebuild of the
  // interface replaces it.
  scene.tour = [this] { return root_.tour().panel(); };
  scene.flying = [this] { return root_.rig && root_.rig->is_flying(); };
  scene.expect = [&report](const std::string& png) { report.expect(png); };
  // Refers to the caller's report, which lives on while the caller awaits this task.
  scene.save = [&t, &report](const std::string& png) {
    if (save_capture(t, png))
      report.taken(png);
    else
      report.failed(png, {});
  };
  // The "=" is part of the prefix, so "--tourshots=" is not taken for "--tourshot=" and the order
  // of the two tests does not matter.
  if (arg.rfind("--tourshots=", 0) == 0) {
    if (auto* layer = root_.interface().layer()) layer->set_visible(true);
    co_await take_tour_shots(t, scene, arg.substr(12));
  } else if (arg.rfind("--tourshot=", 0) == 0) {
    std::string err;
    if (auto shot = parse_tour_shot(arg.substr(11), &err))
      co_await take_tour_shot(t, scene, *shot);
    else
      report.failed(eng::printable(arg), err);
  }
}

eng::Task<> Captures::maybe_shots() {
  eng::SceneTree& t = *root_.tree();
  ViewPlan plan = gather_view_lines(t.args);
  for (const auto& a : t.args) {
    if (a.rfind("--simtime=", 0) != 0) continue;
    double s;
    // With several valid values the last one stays.
    if (parse_real(a.substr(10), s))
      root_.sim_time = s;
    else
      eng::log_warning("overview: " + eng::printable(a) + ": expected seconds");
  }
  // The first such argument in command-line order decides the run; later ones, and the view lines,
  // are not taken.
  for (const auto& a : t.args) {
    for (const char* mode : {"--followshot=", "--tourshots=", "--tourshot="}) {
      if (a.rfind(mode, 0) == 0) {
        CaptureReport report(&t);
        co_await one_shot_mode(a, report);
        // A mode that ends without a picture and without a failure is made a failure here, so that
        // the run does not pass as a success.
        if (report.taken_count() == 0 && !report.any_failed()) report.failed(eng::printable(a), "no picture was taken");
        t.quit(report.finish());
        co_return;
      }
    }
  }
  if (!plan.asked) co_return;

  // From here on the run ends by itself, and fails when any shot does.
  CaptureReport report(&t);
  report.plan(plan);
  // Views were asked for but none came out of the arguments: the run still ends, with the report's
  // exit code.
  if (plan.shots.empty()) {
    t.quit(report.finish());
    co_return;
  }
  prepare_view_captures();
  int timed_frames = 0;
  for (const auto& a : t.args) {
    if (a.rfind("--frametime=", 0) != 0) continue;
    double n;
    if (parse_real(a.substr(12), n) && n >= 1.0 && n <= FRAME_TIMING_MAX_FRAMES)
      timed_frames = int(n);
    else
      eng::log_warning("overview: " + eng::printable(a) + ": expected a number of frames from 1 to " +
                       std::to_string(FRAME_TIMING_MAX_FRAMES) + "; no frames are timed");
  }
  for (std::size_t i = 0; i < plan.shots.size(); ++i) {
    const ViewLine& v = plan.shots[i].view;
    // A view without an hour keeps the one that the shot before it left.
    if (v.hour) root_._set_hour(*v.hour);
    if (root_.rig) root_.rig->set_view(v.target, v.yaw_deg, v.pitch_deg, v.dist);
    // The view's own count wins; otherwise the first shot waits 60 frames and the later ones 30.
    co_await t.frames(v.frames ? *v.frames : (i == 0 ? 60 : 30));
    // The labels of the frame the shot takes, ahead of its statistics.
    eng::print_line("SHOTLABELS " + root_.labels().shown_boxes());
    // A failed picture skips its statistics, but the remaining views are still taken.
    if (!save_capture(t, v.png)) {
      report.failed(v.png, {});  // said why already
      continue;
    }
    report.taken(v.png);
    print_shot_perf(t);
    if (timed_frames > 0) co_await time_frames(t, v.png, timed_frames);
    // Comes last because it hides parts of the scene: the picture, its statistics and the timing
    // are done by then, and the scene is restored before the next view.
    if (t.has_arg("--split")) co_await perf_split(t, root_.lighting().sun());
  }
  t.quit(report.finish());
}

// The task uses this object and the root again after its waits, so both must outlive it.
void Captures::start() { root_.tree()->spawn(maybe_shots(), &root_); }

}  // namespace ov
