/*
 * Runs first-person captures as a coroutine beside the scene. maybe_take builds the plan and the
 * saver and spawns take, which reports the plan's problems, poses the player for each shot, waits
 * for frames, saves, and quits the tree with the report's code.
 */
#include "scripts/shot.h"

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "scripts/overview/capture_report.h"
#include "scripts/overview/overview_shots.h"
#include "scripts/player.h"

#include <glm/trigonometric.hpp>

namespace walk {

void Shot::maybe_take(eng::Node& root, const std::string& source) {
  eng::SceneTree* tree = root.tree();
  if (!tree) return;
  ShotPlan plan = gather_shot_lines(tree->args);
  if (!plan.asked) return;
  auto* player = dynamic_cast<Player*>(root.find_child("Player", false));
  // Captures by value, because the saver moves into the coroutine and outlives this call.
  Saver save = [tree, source](const std::string& png) {
    if (!ov::save_capture(*tree, png, {}, nullptr, source)) return false;
    ov::print_shot_perf(*tree);
    return true;
  };
  tree->spawn(take(*tree, player, std::move(plan), std::move(save), source), &root);
}

// plan, save and source are taken by value so that they live in the coroutine across each
// co_await.
eng::Task<> Shot::take(eng::SceneTree& tree, Player* player, ShotPlan plan, Saver save, std::string source) {
  ov::CaptureReport report(&tree, source, "shot lines");
  for (const auto& p : plan.problems) report.problem(p);
  for (const auto& bad : plan.bad_lines) report.bad_line(bad.where, bad.why);
  report.end_of_bad_lines();
  for (const auto& s : plan.shots) report.expect(s.line.png);
  if (!player && !plan.shots.empty()) {
    for (const auto& s : plan.shots) report.failed(s.line.png, {});
    report.problem("no \"Player\" in this scene to take the shots with");
    // Emptying the list keeps the loop below from using a null player.
    plan.shots.clear();
  }
  // Otherwise gravity would pull the body off its pose while the frames render.
  if (player && !plan.shots.empty()) player->set_physics_process(false);
  for (std::size_t i = 0; i < plan.shots.size(); ++i) {
    const ShotLine& s = plan.shots[i].line;
    player->place(origin_for_eye(s.eye));
    player->set_yaw(glm::radians(double(s.yaw_deg)));
    player->set_pitch(glm::radians(double(s.pitch_deg)));
    co_await tree.frames(s.frames ? *s.frames : (i == 0 ? FIRST_FRAMES : LATER_FRAMES));
    if (save(s.png))
      report.taken(s.png);
    else
      report.failed(s.png, {});  // the saver said why
  }
  tree.quit(report.finish());
}

}  // namespace walk
