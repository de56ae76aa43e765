#pragma once
// A scene tree with the interface system and one layer, a viewport of
// 1280 x 720 units at scale 1, and a scene root that records the events
// reaching its unhandled input.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/ui_system.h"

namespace uitest {

class SceneRecorder : public eng::Node {
 public:
  using Node::Node;
  std::vector<eng::InputEvent> unhandled;
  void unhandled_input(eng::InputEvent& e) override { unhandled.push_back(e); }
  int count(eng::InputType t) const {
    int n = 0;
    for (auto& e : unhandled) n += e.type == t;
    return n;
  }
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Input::get().reset();
    scene = static_cast<SceneRecorder*>(tree.set_root(std::make_unique<SceneRecorder>("Scene")));
    ui = std::make_unique<eng::UiSystem>(tree);
    ui->set_viewport_override(glm::vec2(1280, 720), 1.0f);
    layer = scene->add_new<eng::CanvasLayer>("Ui");
  }
  void TearDown() override {
    tree.set_root(nullptr);
    ui.reset();
    eng::Input::get().reset();
  }

  // One frame: the tree's update, then layout and drawing as the app loop does.
  void frame() {
    tree.process_frame(1.0 / 60.0);
    lists.clear();
    ui->collect_canvas(lists);
  }
  void layout() { ui->update_layout(); }

  void send(eng::InputEvent e) { eng::Input::inject(tree, e); }
  void press(glm::vec2 p) { send(eng::InputEvent::mouse_button(eng::MOUSE_LEFT, true, p)); }
  void release(glm::vec2 p) { send(eng::InputEvent::mouse_button(eng::MOUSE_LEFT, false, p)); }
  void click(glm::vec2 p) {
    send(eng::InputEvent::mouse_motion(p, {0, 0}));
    press(p);
    release(p);
  }
  void tap(glm::vec2 p, int finger = 0) {
    send(eng::InputEvent::touch(finger, true, p));
    send(eng::InputEvent::touch(finger, false, p));
  }
  void key(SDL_Keycode k, int mods = 0) {
    send(eng::InputEvent::key_event(k, true, false, mods));
    send(eng::InputEvent::key_event(k, false, false, mods));
  }
  template <class T, class... A>
  T* add(A&&... a) {
    return layer->add_new<T>(std::forward<A>(a)...);
  }

  eng::SceneTree tree;
  std::unique_ptr<eng::UiSystem> ui;
  SceneRecorder* scene = nullptr;
  eng::CanvasLayer* layer = nullptr;
  std::vector<const eng::CanvasDrawList*> lists;
};

}  // namespace uitest
