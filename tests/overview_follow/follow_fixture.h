#pragma once
// The follow mode over stand-ins for the scene: processions standing where
// the test puts them, a few place records, a camera rig outside any tree,
// and a panel that records what it is told. The content root is a fresh
// folder with the string tables and the delegation file the test writes.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/content_root.h"
#include "scripts/i18n.h"
#include "scripts/overview/overview_follow.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/place_labels.h"
#include "tests/support/test_support.h"

namespace followtest {

inline ov::LabelRecord place(const std::string& id, const std::string& tier, double x, double y,
                             const std::string& en_name) {
  ov::LabelRecord r;
  r.id = id;
  r.tier = tier;
  r.name = {{"en", en_name}, {"fa", en_name + " (fa)"}, {"ja", en_name + " (ja)"}};
  r.pos = {x, y, 20.0};
  return r;
}

// Two delegations in all three languages.
inline const char* TWO_DELEGATIONS = R"({"delegations": [
  {"name": {"en": "Medes", "fa": "مادها", "ja": "メディア人"},
   "text": {"en": "Kin of the Persians.", "fa": "خویشاوندان پارسیان.", "ja": "ペルシア人の同族。"}},
  {"name": {"en": "Elamites", "fa": "ایلامی‌ها", "ja": "エラム人"},
   "text": {"en": "From Susa.", "fa": "از شوش.", "ja": "スーサから。"}}]})";

class FollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    saved_root_ = eng::ContentRoot::dir();
    dir_ = test::temp_dir("ov_follow");
    fs::create_directories(dir_ + "/data/overview");
    fs::copy(test::content_dir() + "/i18n", dir_ + "/i18n", fs::copy_options::recursive);
    eng::ContentRoot::set_dir(dir_);
    I18n::reset();
    I18n::set_lang("en", false);
    write_delegations(TWO_DELEGATIONS);
  }
  void TearDown() override {
    follow_.reset();
    eng::ContentRoot::set_dir(saved_root_);
    I18n::reset();
  }

  void write_delegations(const std::string& text) {
    std::ofstream(dir_ + "/data/overview/delegations.json") << text;
  }
  void remove_delegations() { std::filesystem::remove(dir_ + "/data/overview/delegations.json"); }

  // The follow mode over the stand-ins, made on first use.
  ov::Follow& follow() {
    if (!follow_) {
      ov::Follow::Inputs in;
      in.processions = [this]() -> const std::vector<ov::Procession>& { return files; };
      in.route_pos = [this](int row, double phase) {
        ov::RoutePos r = at[row];
        r.pos += velocity[row] * float(phase);
        return r;
      };
      in.places = [this] {
        std::vector<const ov::LabelRecord*> out;
        for (const auto& p : places) out.push_back(&p);
        return out;
      };
      in.rig = [this] { return &rig; };
      in.panel.shows_follow = [this] { return panel_shown && panel_follow; };
      in.panel.show = [this](const std::string& t, const std::string& x) {
        panel_shown = panel_follow = true;
        title = t;
        text = x;
        ++shows;
      };
      in.panel.set_text = [this](const std::string& x) {
        text = x;
        ++texts;
      };
      in.stop_others = [this] { ++stops; };
      follow_ = std::make_unique<ov::Follow>(std::move(in));
    }
    return *follow_;
  }
  // One procession of the given nation on row 0, arriving at 400 s.
  void one_procession(glm::vec3 pos, double tau = 100.0, int nation = 0) {
    files = {{0, 0.0, 400.0, nation}};
    at[0] = {pos, tau};
  }
  // Frames of 1/60 s: the rig eases (and flies), then following updates.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      rig.process(1.0 / 60.0);
      follow().frame(1.0 / 60.0);
    }
  }
  void end_flight() {
    while (rig.is_flying()) rig.process(1.0 / 60.0);
  }

  std::vector<ov::Procession> files;
  std::map<int, ov::RoutePos> at;       // where each row's figure stands at phase 0
  std::map<int, glm::vec3> velocity;    // and how far it is per second of phase
  std::vector<ov::LabelRecord> places;
  ov::OrbitCamera rig;
  bool panel_shown = false, panel_follow = false;
  std::string title, text;
  int shows = 0, texts = 0, stops = 0;

 private:
  std::string saved_root_, dir_;
  std::unique_ptr<ov::Follow> follow_;
};

}  // namespace followtest
