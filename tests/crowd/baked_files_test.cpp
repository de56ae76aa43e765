// The crowd files the build baked: their form, and that they agree with one
// another and with the overview's tables.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>

#include "engine/io/content_root.h"
#include "tests/crowd/crowd_files.h"
#include "tests/support/test_support.h"

namespace {

using crowd_test::BakedCrowd;

// The overview's kinds, and the prop keys its catalogue builds.
const std::set<std::string> KINDS = {"persian", "immortal", "mede",  "mede_guard", "tunic",  "worker",
                                     "porter",  "shepherd", "woman", "saka",       "gift",   "bare",
                                     "horse",   "rider",    "donkey", "camel",     "dromedary", "zebu",
                                     "lioness", "sheep",    "bird",   "chariot",   "cart"};
// Only the fixed names are listed. Carpets carry their size in the key and "ov_" keys are
// open-ended, so the props test accepts those two by their form.
const std::set<std::string> PROP_KEYS = {"hanging", "hanging_royal", "gift_table", "brazier", "standard",
                                         "tent_royal", "tent_noble", "tent_small", "throne", "fence"};

// Accepts exactly six lowercase hex digits: "a0b1c2" passes, "A0B1C2" and "#a0b1c2" do not. The
// type is tested first because get<std::string> throws on any other JSON value.
bool is_hex(const eng::Json& v) {
  static const std::regex hex("[0-9a-f]{6}");
  return v.is_string() && std::regex_match(v.get<std::string>(), hex);
}

// Loads the crowd files once for the whole suite and shares them through static members, so tests
// must only read them. A failed load is remembered and reported by each test.
class BakedFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string err;
    loaded_ = crowd_test::load_baked(test::content_dir(), crowd_, &err);
    error_ = err;
  }
  // A fatal failure in SetUp keeps the test body from running, so no test touches data that was
  // not loaded.
  void SetUp() override { ASSERT_TRUE(loaded_) << error_; }
  static BakedCrowd crowd_;
  static bool loaded_;
  static std::string error_;
};
BakedCrowd BakedFiles::crowd_;
bool BakedFiles::loaded_ = false;
std::string BakedFiles::error_;

TEST_F(BakedFiles, RouteImageHoldsExactlyKFramesPerRow) {
  const auto& a = crowd_.agents;
  ASSERT_TRUE(a["K"].is_number_integer());
  ASSERT_TRUE(a["rows"].is_number_integer());
  EXPECT_GE(crowd_.k, 2);
  // A key frame is eight 4-byte floats, 32 bytes: 4 key frames on 10 rows make 1280 bytes.
  // Starting from size_t keeps the whole product out of int.
  EXPECT_EQ(crowd_.routes_bytes, std::size_t(32) * crowd_.k * crowd_.rows);
  ASSERT_TRUE(a["bbox"].is_array());
  EXPECT_EQ(a["bbox"].size(), std::size_t(crowd_.rows));
}

TEST_F(BakedFiles, TimesNeverDecreaseAndBoxesHoldTheirRoutes) {
  for (int r = 0; r < crowd_.rows; ++r) {
    const auto& b = crowd_.agents["bbox"][r];
    ASSERT_EQ(b.size(), 6u) << "row " << r;
    for (int i = 0; i < crowd_.k; ++i) {
      // The first three floats are the position and the fourth is the time.
      const float* kf = crowd_.key(r, i);
      if (i > 0) {
        // Equal times are allowed, so a figure may have two key frames at one moment.
        ASSERT_GE(kf[3], crowd_.key(r, i - 1)[3]) << "row " << r << " key frame " << i;
      }
      for (int c = 0; c < 3; ++c) {
        // A box holds its three minimums, then its three maximums, so b[c] and b[c + 3] bound the
        // same axis. The 1e-4 leaves room for the rounding between JSON numbers and stored floats.
        ASSERT_GE(kf[c], b[c].get<double>() - 1e-4) << "row " << r << " key frame " << i;
        ASSERT_LE(kf[c], b[c + 3].get<double>() + 1e-4) << "row " << r << " key frame " << i;
      }
      for (int c = 0; c < 8; ++c) ASSERT_TRUE(std::isfinite(kf[c])) << "row " << r;
    }
    // Together with the order checked above, this keeps the whole row's times from being negative.
    EXPECT_GE(crowd_.key(r, 0)[3], 0.0f) << "row " << r;
    EXPECT_GT(crowd_.period(r), 0.0) << "row " << r;
  }
}

TEST_F(BakedFiles, AgentsNameKnownKindsAndExistingRows) {
  const auto& agents = crowd_.agents["agents"];
  ASSERT_TRUE(agents.is_array());
  std::vector<int> used(crowd_.rows, 0);
  for (const auto& a : agents) {
    // An agent is a kind, a route row, a phase on that route, three colours and a last number
    // between 0.3 and 1.3.
    ASSERT_EQ(a.size(), 7u) << a.dump();
    ASSERT_TRUE(a[0].is_string()) << a.dump();
    EXPECT_TRUE(KINDS.count(a[0].get<std::string>())) << a.dump();
    ASSERT_TRUE(a[1].is_number_integer()) << a.dump();
    int row = a[1].get<int>();
    // Must be fatal, since row indexes the vector on the next line.
    ASSERT_TRUE(row >= 0 && row < crowd_.rows) << a.dump();
    ++used[row];
    EXPECT_TRUE(a[2].is_number()) << a.dump();
    EXPECT_TRUE(is_hex(a[3]) && is_hex(a[4]) && is_hex(a[5])) << a.dump();
    ASSERT_TRUE(a[6].is_number()) << a.dump();
    EXPECT_GT(a[6].get<double>(), 0.3) << a.dump();
    EXPECT_LT(a[6].get<double>(), 1.3) << a.dump();
  }
  // Every route is walked by someone.
  for (int r = 0; r < crowd_.rows; ++r) EXPECT_GT(used[r], 0) << "row " << r << " has no figure";
}

TEST_F(BakedFiles, ProcessionsLeadToTheirAudience) {
  const auto& files = crowd_.agents["files"];
  ASSERT_TRUE(files.is_array());
  ASSERT_EQ(files.size(), 23u);
  const auto& dels = crowd_.delegations["delegations"];
  ASSERT_TRUE(dels.is_array());
  std::set<int> nations;
  for (const auto& f : files) {
    int row = f["row"].get<int>();
    ASSERT_TRUE(row >= 0 && row < crowd_.rows);
    double arrive = f["arrive"].get<double>();
    EXPECT_GT(arrive, 60.0);
    // The audience lasts 30 s after the arrival and must fit before the route starts over: an
    // arrival at 100 needs a period above 130.
    EXPECT_LT(arrive + 30.0, crowd_.period(row));
    int nation = f["nation"].get<int>();
    ASSERT_TRUE(nation >= 0 && nation < int(dels.size()));
    nations.insert(nation);
    // At its arrival the usher stands in the audience hall, before the
    // throne, and stays for the audience.
    for (double dt : {0.5, 15.0, 29.0}) {
      // Phase 0 is the usher's place on the route, so the time passed is the time since the loop
      // began. The samples lie just after the arrival, in the middle and just before the end.
      glm::dvec3 p = crowd_test::to_site(crowd_.route_pos(row, 0.0, arrive + dt));
      // With the next line this is a square reaching 31 to each side of (-130.6, 57.3); the third
      // check holds the floor's height.
      EXPECT_LT(std::fabs(p.x + 130.6), 31.0) << "nation " << nation;
      EXPECT_LT(std::fabs(p.y - 57.3), 31.0) << "nation " << nation;
      EXPECT_NEAR(p.z, 14.61, 0.3) << "nation " << nation;
    }
  }
  // The set drops duplicates, so equal sizes mean that no two processions bring the same nation.
  EXPECT_EQ(nations.size(), files.size());
}

TEST_F(BakedFiles, DelegationsSpeakAllThreeLanguages) {
  const auto& dels = crowd_.delegations["delegations"];
  ASSERT_EQ(dels.size(), 23u);
  for (const auto& d : dels) {
    for (const char* field : {"name", "text"}) {
      for (const char* lang : {"en", "fa", "ja"}) {
        ASSERT_TRUE(d[field][lang].is_string()) << d.dump();
        EXPECT_FALSE(d[field][lang].get<std::string>().empty()) << d.dump();
      }
    }
    // Two to four sentences, in each language's own full stops.
    auto sentences = [](const std::string& s, const std::string& stop) {
      int n = 0;
      // Searching on from behind the last match counts each stop once and ends at npos.
      for (std::size_t p = s.find(stop); p != std::string::npos; p = s.find(stop, p + stop.size())) ++n;
      return n;
    };
    const auto& text = d["text"];
    // The last sentence has no space after its stop, so this counts the gaps and adds one: "A. B.
    // C." has two gaps and three sentences. The Japanese stop needs no space, so there each one
    // counts and nothing is added.
    int en = sentences(text["en"].get<std::string>(), ". ") + 1;
    int fa = sentences(text["fa"].get<std::string>(), ". ") + 1;
    int ja = sentences(text["ja"].get<std::string>(), "。");
    EXPECT_TRUE(en >= 2 && en <= 4) << text["en"];
    EXPECT_TRUE(fa >= 2 && fa <= 4) << text["fa"];
    EXPECT_TRUE(ja >= 2 && ja <= 4) << text["ja"];
    // Each says how the stairway's reliefs show the nation.
    EXPECT_NE(text["en"].get<std::string>().find("relief"), std::string::npos) << text["en"];
    EXPECT_NE(text["fa"].get<std::string>().find("سنگ‌نگاره"), std::string::npos) << text["fa"];
    EXPECT_NE(text["ja"].get<std::string>().find("浮き彫り"), std::string::npos) << text["ja"];
    // Persian in Persian letters: no Arabic yeh or kaf.
    for (const char* field : {"name", "text"}) {
      std::string fa = d[field]["fa"].get<std::string>();
      // The two alphabets' letters can look alike on screen but are different code points, so the
      // search is for the UTF-8 bytes.
      EXPECT_EQ(fa.find("\xd9\x8a"), std::string::npos) << fa;
      EXPECT_EQ(fa.find("\xd9\x83"), std::string::npos) << fa;
    }
  }
}

TEST_F(BakedFiles, PropsAndBoxesHaveTheirForms) {
  const auto& props = crowd_.agents["props"];
  ASSERT_TRUE(props.is_object());
  static const std::regex carpet("carpet_[0-9.]+x[0-9.]+");
  for (const auto& [key, rows] : props.items()) {
    // rfind with position 0 can match only at the start, which makes it a prefix test. The carpet
    // pattern must match the whole key: "carpet_3x4.5" passes, "carpet_3" does not.
    bool known = PROP_KEYS.count(key) || std::regex_match(key, carpet) || key.rfind("ov_", 0) == 0;
    EXPECT_TRUE(known) << key;
    ASSERT_TRUE(rows.is_array()) << key;
    for (const auto& r : rows) {
      // Five numbers come first, then up to two colours.
      ASSERT_GE(r.size(), 5u) << key << " " << r.dump();
      ASSERT_LE(r.size(), 7u) << key << " " << r.dump();
      for (int i = 0; i < 5; ++i) EXPECT_TRUE(r[i].is_number()) << key << " " << r.dump();
      EXPECT_GT(r[4].get<double>(), 0.0) << key;
      for (std::size_t i = 5; i < r.size(); ++i) EXPECT_TRUE(is_hex(r[i])) << key << " " << r.dump();
    }
  }
  for (const auto& b : crowd_.agents["boxes"]) {
    ASSERT_TRUE(b.size() == 7 || b.size() == 8) << b.dump();
    for (const auto& v : b) EXPECT_TRUE(v.is_number()) << b.dump();
    // The seventh number is a slot from 0 to 19; an eighth number is optional.
    int slot = b[6].get<int>();
    EXPECT_TRUE(slot >= 0 && slot <= 19) << b.dump();
  }
  const auto& paving = crowd_.agents["paving"];
  ASSERT_TRUE(paving.is_object());
  EXPECT_GT(paving["nx"].get<int>(), 0);
  EXPECT_GT(paving["ny"].get<int>(), 0);
  ASSERT_EQ(paving["box"].size(), 4u);
}

TEST_F(BakedFiles, TheFestivalIsAllThere) {
  const auto& agents = crowd_.agents["agents"];
  EXPECT_GE(agents.size(), 10000u);
  std::map<std::string, int> kinds;
  // A new key starts at 0. Looking up an absent kind below gives 0 as well, so a missing kind
  // fails its check instead of throwing.
  for (const auto& a : agents) ++kinds[a[0].get<std::string>()];
  // Every kind of figure the overview can draw walks somewhere.
  for (const auto& k : KINDS) EXPECT_GT(kinds[k], 0) << k;
  EXPECT_GE(kinds["bird"], 500);
  EXPECT_GE(kinds["sheep"], 300);
  const auto& props = crowd_.agents["props"];
  struct Need {
    const char* key;
    std::size_t at_least;
  };
  for (Need n : {Need{"tent_royal", 1}, Need{"tent_noble", 30}, Need{"tent_small", 120}, Need{"brazier", 40},
                 Need{"standard", 1}, Need{"throne", 1}, Need{"hanging_royal", 1}, Need{"hanging", 4},
                 Need{"gift_table", 1}, Need{"fence", 10}})
    EXPECT_GE(props[n.key].size(), n.at_least) << n.key;
  bool carpets = false;
  // Carpet keys differ by size, so one is looked for by prefix and not by name.
  for (const auto& [key, rows] : props.items()) carpets = carpets || key.rfind("carpet_", 0) == 0;
  EXPECT_TRUE(carpets);
  EXPECT_GE(crowd_.agents["boxes"].size(), 20u);
}

TEST_F(BakedFiles, GuardsStandAtTheGateAndOnTheStairs) {
  // Figures of the guards' kinds that never move, in the stairway's block
  // and in and before the Gate.
  struct Place {
    const char* what;
    // Opposite corners in site coordinates, the smaller values first; the comparisons below need
    // that order.
    double x0, y0, x1, y1;
    int at_least;
  };
  const Place places[] = {{"the great stairway", -218, 147.5, -186, 222, 20}, {"the Gate", -170, 165, -128, 200, 8}};
  for (const auto& pl : places) {
    int n = 0;
    for (const auto& a : crowd_.agents["agents"]) {
      std::string k = a[0].get<std::string>();
      if (k != "immortal" && k != "mede_guard") continue;
      int row = a[1].get<int>();
      const float* k0 = crowd_.key(row, 0);
      bool still = true;
      // Compares the two ground axes of the scene, 0 and 2, with the first key frame, exactly and
      // without a tolerance. Height, at index 1, is left out.
      for (int i = 1; i < crowd_.k; ++i) still = still && crowd_.key(row, i)[0] == k0[0] && crowd_.key(row, i)[2] == k0[2];
      // The places are given in site coordinates, so the scene position is converted before it is
      // compared.
      glm::dvec3 p = crowd_test::to_site({k0[0], k0[1], k0[2]});
      if (still && p.x > pl.x0 && p.x < pl.x1 && p.y > pl.y0 && p.y < pl.y1) ++n;
    }
    EXPECT_GE(n, pl.at_least) << pl.what;
  }
}

TEST_F(BakedFiles, BirdsFlyAndEveryoneElseWalks) {
  std::set<int> bird_rows, walk_rows;
  for (const auto& a : crowd_.agents["agents"])
    (a[0].get<std::string>() == "bird" ? bird_rows : walk_rows).insert(a[1].get<int>());
  for (int r : bird_rows) {
    // Flying belongs to the route, not to the figure, so a row shared with a bird would lift a
    // walker into the air.
    EXPECT_FALSE(walk_rows.count(r)) << "row " << r << " carries birds and walkers";
    // High over the ground all the way round (the plain lies within 15 m of 0 here).
    for (int i = 0; i < crowd_.k; ++i) EXPECT_GT(crowd_.key(r, i)[1], 8.0f) << "row " << r;
  }
}

TEST_F(BakedFiles, PavingEntryIsTheSitesPavingMap) {
  auto info = eng::load_json_file(test::content_dir() + "/data/overview/paving.json", nullptr);
  // The source map is optional, so without it there is nothing to compare and the test is skipped,
  // not failed.
  if (!info) GTEST_SKIP() << "the site generator wrote no paving.json";
  const auto& p = crowd_.agents["paving"];
  EXPECT_EQ(p["nx"].get<int>(), (*info)["nx"].get<int>());
  EXPECT_EQ(p["ny"].get<int>(), (*info)["ny"].get<int>());
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(p["box"][i].get<double>(), (*info)["box"][i].get<double>());
  auto bytes = eng::read_binary_file(test::content_dir() + "/data/overview/paving.bin");
  ASSERT_TRUE(bytes);
  // Two bytes for each cell: a map of 100 by 50 takes 10000 bytes.
  EXPECT_EQ(bytes->size(), std::size_t(p["nx"].get<int>()) * p["ny"].get<int>() * 2);
}

}  // namespace

TEST_F(BakedFiles, CourtsGatherInGroupsAndFilesNotScattered) {
  // The court's own people (every key frame in the court, so not the
  // processions passing through; not the guards, who stand in their lines)
  // at the loop's start: most stand or walk with others close by, in knots
  // and files, rather than spread evenly. Figures that share a route walk
  // it at their own phases.
  struct Court {
    const char* what;
    double x0, y0, x1, y1;
  };
  const Court courts[] = {{"the north court", -177, 124, -100, 168}, {"the Gate's court", -186, 171, -163, 199}};
  for (const auto& c : courts) {
    std::vector<glm::dvec2> at;
    for (const auto& a : crowd_.agents["agents"]) {
      std::string k = a[0].get<std::string>();
      if (k == "immortal" || k == "mede_guard" || k == "bird") continue;
      const int row = a[1].get<int>();
      bool local = true;
      // Stops at the first key frame outside the court, as one is enough to rule the route out.
      for (int i = 0; i < crowd_.k && local; ++i) {
        const float* ki = crowd_.key(row, i);
        glm::dvec3 p = crowd_test::to_site({ki[0], ki[1], ki[2]});
        // Routes may stray 6 beyond the court's edge: for the north court, x may run from -183 to
        // -94. The start position below gets no such margin.
        local = p.x > c.x0 - 6 && p.x < c.x1 + 6 && p.y > c.y0 - 6 && p.y < c.y1 + 6;
      }
      glm::dvec3 p = crowd_test::to_site(crowd_.route_pos(row, a[2].get<double>(), 0.0));
      if (local && p.x > c.x0 && p.x < c.x1 && p.y > c.y0 && p.y < c.y1) at.push_back({p.x, p.y});
    }
    // Fatal, so the share below is never divided by zero and never rests on a handful of figures.
    ASSERT_GE(at.size(), 20u) << c.what;
    int with_company = 0;
    for (const auto& p : at) {
      int near = 0;
      // q != p leaves out the figure itself. It compares positions, so another figure on exactly
      // the same spot is not counted either.
      for (const auto& q : at) near += (q != p && glm::length(q - p) < 3.0) ? 1 : 0;
      // Company means at least two others nearer than 3, so a lone pair does not count.
      if (near >= 2) ++with_company;
    }
    // Strictly above three quarters: of 20 figures, 15 are too few and 16 are enough.
    EXPECT_GT(double(with_company) / double(at.size()), 0.75) << c.what << ": " << with_company << " of " << at.size();
  }
}
