#include "scripts/overview/overview.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/start_log.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/input/input_event.h"
#include "engine/io/content_root.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "engine/scene/class_registry.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "scripts/i18n.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview_agents.h"
#include "scripts/overview/overview_follow.h"
#include "scripts/overview/kiosk.h"
#include "scripts/overview/overview_instances.h"
#include "scripts/overview/overview_keys.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_lighting.h"
#include "scripts/overview/overview_loading.h"
#include "scripts/overview/overview_materials.h"
#include "scripts/overview/overview_quiz.h"
#include "scripts/overview/overview_ruins.h"
#include "scripts/overview/overview_shots.h"
#include "scripts/overview/overview_terrain.h"
#include "scripts/overview/overview_tour.h"
#include "scripts/overview/overview_ui.h"
#include "scripts/site_facts.h"
#include "scripts/ui_scale.h"

namespace ov {

ENG_REGISTER_NODE_CLASS("scripts/overview/overview", Overview);

Overview::Overview()
    : Node3D("Overview"), lighting_(std::make_unique<Lighting>(*this)),
      materials_(std::make_unique<SiteMaterials>(*this)),
      instances_(std::make_unique<InstancedPlacement>(*this)),
      then_now_(std::make_unique<ThenAndNow>(*this)),
      crowds_(std::make_unique<Crowds>(*this)),
      labels_(std::make_unique<Labels>(*this)),
      follow_(make_follow()),
      interface_(std::make_unique<Interface>(*this)), tour_(std::make_unique<GuidedTour>(*this)),
      quiz_(std::make_unique<PlaceQuiz>(*this)),
      captures_(std::make_unique<Captures>(*this)), terrain_(std::make_unique<Terrain>(*this)),
      keys_(std::make_unique<Keys>(*this)), kiosk_(std::make_unique<Kiosk>(*this)),
      loading_(std::make_unique<Loading>(*this)) {}
Overview::~Overview() = default;

// The follow mode sees the crowds' processions, the place records, the rig
// and the information panel; starting it stops a showing tour and quiz.
std::unique_ptr<Follow> Overview::make_follow() {
  Follow::Inputs in;
  in.processions = [this]() -> const std::vector<Procession>& { return crowds_->files(); };
  in.route_pos = [this](int row, double phase) { return crowds_->route_pos(row, phase); };
  in.places = [this] {
    std::vector<const LabelRecord*> out;
    for (const auto& e : labels_->entries()) out.push_back(&e.data);
    return out;
  };
  in.rig = [this] { return rig; };
  in.panel.shows_follow = [this] {
    return labels_->info_showing() && labels_->info().kind == Labels::InfoData::Kind::Follow;
  };
  in.panel.show = [this](const std::string& title, const std::string& text) { labels_->show_follow(title, text); };
  in.panel.set_text = [this](const std::string& text) { labels_->set_info_text(text); };
  in.stop_others = [this] {
    for (Activity* a : {activities.tour, activities.quiz})
      if (a && a->showing()) a->stop();
  };
  auto f = std::make_unique<Follow>(std::move(in));
  activities.follow = f.get();
  return f;
}

void Overview::ready() {
  eng::StartLog& start = eng::StartLog::get();
  start.step("overview: made");
  // 1. Options that shape the start.
  for (const auto& a : tree()->args) {
    if (a.rfind("--lang=", 0) == 0) I18n::set_lang(a.substr(7), false);
    if (a == "--paint=0") materials_->set_painted(false);
    if (a == "--kiosk") keys_->kiosk = true;
  }
  if (keys_->kiosk) kiosk_->enable();
  std::vector<std::string> warnings;
  auto scale = ui::choose_ui_scale(tree()->args, I18n::settings_path(), &warnings);
  for (const auto& w : warnings) eng::log_warning("overview: " + w);
  eng::Display::get().set_user_scale(scale.factor);
  // 2. The renderer tier.
  auto* renderer = tree()->service<eng::Renderer>();
  mobile = renderer && renderer->tier() != eng::RendererTier::Desktop;
  if (mobile) {
    chunk = 960.0f;
    agent_lod_near = 160.0f;
  }
  // 3-10. The start steps, each a frame of its own under the loading screen
  // while a window shows them; their weights are milliseconds of a warm
  // start in a 1280 x 720 window (the "START" line), measured.
  std::vector<Loading::Step> steps;
  // The models of steps 4 and 5 are read and parsed on worker threads from
  // here on, while the steps before them run; the terrain, by far the
  // largest, first.
  {
    std::vector<std::string> models = {Terrain::model_path()};
    for (const char* name : site::PARTS) models.push_back(std::string(SITE_DIR) + name + ".glb");
    for (const auto& f : eng::ContentRoot::list_dir(KIT_DIR))
      if (f.size() > 4 && f.compare(f.size() - 4, 4, ".glb") == 0) models.push_back(KIT_DIR + f);
    eng::read_gltf_ahead(models);
  }
  // 3. Sky, environment, sun and moon.
  steps.push_back({"load.sky", 100.0f, [this] { lighting_->build(); }});
  // 4. The thirteen terrace parts and the terrain.
  for (const char* name : site::PARTS) steps.push_back({"load.parts", 55.0f, [this, name] { load_part(name); }});
  steps.push_back({"load.terrain", 1600.0f, [this] { terrain_->load(); }});
  // 5. The kit instances of the shared layout and of the wider site.
  steps.push_back({"load.instances", 100.0f, [this] { instances_->place_m3_instances(); }});
  steps.push_back({"load.instances", 150.0f, [this] { instances_->place_overview_instances(); }});
  // 6. Crowds and props.
  steps.push_back({"load.crowds", 80.0f, [this] {
                     crowds_->place();
                     eng::end_gltf_read_ahead();  // the last step that loads models
                   }});
  // 7. The place labels.
  steps.push_back({"load.labels", 2.0f, [this] { labels_->make(); }});
  steps.push_back({"load.interface", 3.0f, [this] {
                     // 8. The camera rig with its first view; its camera
                     // draws nothing until the last step.
                     rig = add_new<OrbitCamera>();
                     rig->set_process(false);  // moved by the root's frame, before the camera is read
                     rig->ground_height = [this](float x, float z) { return _ground_height(x, z); };
                     rig->clicked.connect(*this, [this](glm::vec2 p) { _on_click(p); });
                     rig->set_view(site_to_scene(HOME_X, HOME_Y, HOME_Z), HOME_YAW, HOME_PITCH, HOME_DIST);
                     if (rig->cam) {
                       rig->cam->clear_current();
                       rig->cam->set_visible(false);
                     }
                     // 9. The interface.
                     interface_->build();
                     // 10. The starting hour.
                     _set_hour(hour());
                   }});
  // The first frame of the view compiles its shaders and sends its meshes
  // to the GPU: under the loading screen, its name shown before it starts.
  steps.push_back({"load.shaders", 3500.0f, [this] {
                     if (!rig->cam) return;
                     rig->cam->set_visible(true);
                     rig->cam->make_current();
                   }});
  // Each step ends a step of the start's log ("--startlog").
  for (auto& step : steps) {
    step.run = [run = std::move(step.run), name = "overview: " + step.key] {
      run();
      eng::StartLog::get().step(name);
    };
  }
  // 11. Capture modes, started without waiting for them.
  loading_->run(std::move(steps), eng::Display::get().windowed, [this] { captures_->start(); });
}

void Overview::load_part(const char* name) {
  std::string path = std::string(SITE_DIR) + name + ".glb";
  if (!eng::ContentRoot::exists(path)) {
    eng::log_warning("overview: missing " + path);
    return;
  }
  std::string err;
  auto part = eng::instance_gltf(path, &err);
  if (!part) {
    eng::log_warning("overview: " + err);
    return;
  }
  part->add_to_group("perf_parts");
  part->add_to_group(std::string("part_") + name);
  eng::Node3D* root = static_cast<eng::Node3D*>(add_child(std::move(part)));
  materials_->recolour(root);
  then_now_->register_ruin(root, name);
  auto meshes = root->find_children_of<eng::MeshInstance3D>();
  if (mobile)
    for (auto* m : meshes) m->lod_bias = PARTS_LOD_BIAS;
  if (std::string(name) == "columns") {
    materials_->paint_columns(root);
    then_now_->ruin_columns(root);
    for (auto* m : meshes)
      if (m->name().rfind("column_apadana_hall_", 0) == 0) then_now_->add_roofed_caster(m);
  }
}

void Overview::_set_hour(double h) {
  lighting_->apply(h, now_mode());
  interface_->show_hour(h);
}

void Overview::ease_hour(double to, double seconds) {
  if (!lighting_->ease(to, seconds)) _set_hour(to);
}

void Overview::set_painted(bool on) {
  materials_->set_painted(on);
  materials_->apply_paint(on && !now_mode());
}

void Overview::set_now(bool on) {
  then_now_->set(on, tree());
  terrain_->set_today(on);
  materials_->set_ruin(on);
  interface_->set_today(on);
  labels_->set_today(on);
  materials_->apply_paint(materials_->painted() && !on);
  _set_hour(hour());
}

bool Overview::now_mode() const { return then_now_->on(); }

void Overview::_on_click(glm::vec2 pos) {
  if (activities.quiz && activities.quiz->showing()) {
    activities.quiz->click(labels_->label_at(pos));
    return;
  }
  int i = labels_->index_at(pos);
  if (i < 0) {
    labels_->hide_info();
    return;
  }
  _show_info(labels_->entries()[std::size_t(i)].data, true);
}

void Overview::_show_info(const LabelRecord& d, bool fly) {
  if (activities.map) activities.map->mark_visited(d.id);
  labels_->show_place(d);
  if (fly && rig) rig->fly_to(site_to_scene(d.pos.x, d.pos.y, d.pos.z - 12.0), pick_distance(d), -32.0f);
}

void Overview::_show_about() { labels_->show_about(); }

void Overview::go_home() {
  for (Activity* a : {activities.follow, activities.tour})
    if (a && a->showing()) a->stop();
  if (rig) rig->fly_to(site_to_scene(HOME_X, HOME_Y, HOME_Z), HOME_DIST, HOME_PITCH, HOME_YAW);
}

double Overview::hour() const { return lighting_->hour(); }

// The kiosk's idle clock sees every input first; a press that only wakes
// the screen goes no further.
void Overview::input(eng::InputEvent& e) {
  if (kiosk_->input(e)) tree()->set_input_as_handled();
}

void Overview::unhandled_input(eng::InputEvent& e) {
  if (e.type != eng::InputType::Key || !e.pressed) return;
  // While the parts load, only quitting means anything.
  if (loading_->active() && !(e.key == SDLK_q && (e.mods & eng::MOD_CTRL))) return;
  if (keys_->key(e)) {
    tree()->set_input_as_handled();
  } else if (e.key == SDLK_t) {
    _set_hour(Lighting::wrap_hour(hour() + 0.5));
    tree()->set_input_as_handled();
  } else if (e.key == SDLK_n) {
    labels_->set_labels_on(!labels_->labels_on());  // the names switch keeps its own state
    tree()->set_input_as_handled();
  }
}

float Overview::_ground_height(float x, float z) { return terrain_->ground_height(x, z); }

float Overview::shadow_distance_for(float dist, bool mobile) {
  return mobile ? std::clamp(dist * 1.6f, 150.0f, 1800.0f) : std::clamp(dist * 2.6f, 250.0f, 6000.0f);
}

// The frame order. Everything that reads the camera (the minimap's marker,
// `ov_cam`, the shadow reach, the label fades) comes after the rig has
// moved this frame: the rig does not run on its own in tree order.
void Overview::process(double delta) {
  if (loading_->active()) return;  // the parts are still coming
  // 1. The hour animation.
  if (auto h = lighting_->step(delta)) _set_hour(*h);
  // 2. The clock of the crowds.
  sim_time += delta;
  auto* renderer = tree() ? tree()->service<eng::Renderer>() : nullptr;
  if (renderer) renderer->set_global("ov_time", float(sim_time));
  // 3. The follow mode steers the rig.
  if (activities.follow && activities.follow->showing()) activities.follow->frame(delta);
  // 4. The rig moves.
  if (rig) rig->process(delta);
  // 5. The help line.
  const bool tour = activities.tour && activities.tour->showing();
  const bool quiz = activities.quiz && activities.quiz->showing();
  if (activities.tour) interface_->show_help(!tour && !quiz);
  if (!rig) return;
  // 6. The minimap's camera marker.
  if (activities.map) activities.map->set_camera({rig->target.x, -rig->target.z}, rig->yaw);
  // 7. The camera for the shaders (the rig's camera is the current one;
  // searching the tree for it every frame would visit every node).
  if (renderer && rig->cam && rig->cam->is_current()) renderer->set_global("ov_cam", rig->cam->global_position());
  // 8. The sun's shadow reach.
  if (auto* sun = lighting_->sun()) sun->shadow_max_distance = shadow_distance_for(rig->dist, mobile);
  // 9. The label fades; a close view of the tour shows only its label.
  labels_->update(rig->cam, now_mode(), tour && rig->dist < 700.0f, delta);
  // 10. The information panel kept above the bar (last frame's layout).
  labels_->keep_panel_on_screen();
  // 11. The kiosk's idle clock.
  kiosk_->frame(delta);
}

}  // namespace ov
