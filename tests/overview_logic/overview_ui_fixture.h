#pragma once
// The overview root over a content root of its own: the string tables, the
// place labels, the terrace outline, the tour and the quiz, no models (so it starts
// fast), with the interface built for a 1280 x 720 window.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/scene_tree.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/input/input.h"
#include "engine/io/content_root.h"
#include "engine/platform/display.h"
#include "engine/ui/ui_system.h"
#include "scripts/i18n.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_ui.h"
#include "tests/support/test_support.h"

namespace ovtest {

class OverviewUi : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    dir = test::temp_dir("ov_ui");
    fs::create_directories(dir + "/data/overview");
    fs::copy(test::content_dir() + "/i18n", dir + "/i18n");
    fs::copy_file(test::content_dir() + "/data/overview/labels.json", dir + "/data/overview/labels.json");
    fs::copy_file(test::content_dir() + "/data/site.json", dir + "/data/site.json");
    // Places visited by an earlier test of this program are not this one's.
    fs::remove(I18n::settings_path());
    fs::copy_file(test::content_dir() + "/data/overview/tour.json", dir + "/data/overview/tour.json");
    fs::copy_file(test::content_dir() + "/data/overview/quiz.json", dir + "/data/overview/quiz.json");
    saved = eng::ContentRoot::dir();
    eng::ContentRoot::set_dir(dir);
    eng::clear_gltf_cache();
    I18n::reset();
    I18n::set_lang("en", false);
    eng::Display::get().set_window_size({1280, 720});
    eng::Input::get().reset();
    ui = std::make_unique<eng::UiSystem>(tree);
    ui->set_viewport_override({1280, 720}, 1.0f);
    o = static_cast<ov::Overview*>(tree.set_root(std::make_unique<ov::Overview>()));
    tree.process_frame(1.0 / 60.0);
  }
  void TearDown() override {
    tree.set_root(nullptr);
    ui.reset();
    eng::ContentRoot::set_dir(saved);
    I18n::reset();
  }
  const ov::LabelRecord& record(const std::string& id) {
    for (auto& e : o->labels().entries())
      if (e.data.id == id) return e.data;
    throw std::runtime_error("no label " + id);
  }
  std::string dir, saved;
  eng::SceneTree tree;
  std::unique_ptr<eng::UiSystem> ui;
  ov::Overview* o = nullptr;
};

}  // namespace ovtest
