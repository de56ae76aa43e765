// The delegations of the subject nations: one circuit from the camp up the
// great stairway, through the Gate, up the Apadana's north stairway to the
// audience before the king, and back by the east stairway, Army Street and
// the Gate down to the camp. Every delegation walks the same circuit on the
// same schedule, a fixed interval after the one before, so no two meet; in
// a delegation each figure keeps its place behind the usher who leads it,
// and all halt together. The circuit's first point, where route time
// begins, is the foot of the Apadana's stairway: a delegation that has just
// set out, the one a visitor gets to follow, climbs to its audience at once.
#include <cmath>
#include <map>

#include "tools/overview/agents/colours.h"
#include "tools/overview/agents/festival.h"
#include "tools/overview/agents/kinds.h"

namespace crowd {
namespace {

struct Member {
  std::string kind;
  double d = 0.0;     // metres behind the usher
  double lane = 0.0;  // metres to the left of the line
  double scale = 1.0;
  bool usher = false;
  eng::Json scheme;
};

bool is_led(const std::string& kind) { return kind != "chariot" && kind != "cart"; }

// The figures of one delegation in marching order.
std::vector<Member> formation(Festival& f, eng::Rng& rng, const eng::Json& del, int index, double lane) {
  const auto& pj = eng::json_member(f.desc(), "procession");
  double gap_people = eng::json_number(pj, "rank", 1.4) - 0.7, gap = eng::json_number(pj, "gap", 0.45);
  std::vector<std::string> people;
  for (const auto& b : eng::json_member(del, "bearers"))
    for (int n = 0; n < int(eng::json_at(b, 1, 1.0)); ++n) people.push_back(b[0].get<std::string>());
  struct Beast {
    std::string kind;
    double scale;
  };
  std::vector<Beast> beasts;
  for (const auto& a : eng::json_member(del, "animals"))
    beasts.push_back({a[0].get<std::string>(), eng::json_at(a, 1, 1.0)});
  // The last bearers lead the grown animals by the halter.
  int led = 0;
  for (const auto& b : beasts) led += is_led(b.kind) && b.scale >= 0.8;
  int handlers = std::min<int>(led, std::max<int>(0, int(people.size()) - 1));
  std::vector<std::string> handler_kinds(people.end() - handlers, people.end());
  people.resize(people.size() - handlers);

  const eng::Json& scheme = eng::json_member(del, "colours");
  std::string usher_kind = eng::json_string(del, "usher", index % 2 == 0 ? "persian" : "mede");
  eng::Json usher_scheme = eng::json_member(eng::json_member(pj, "usher_colours"), usher_kind);

  std::vector<Member> out;
  out.push_back({usher_kind, 0.0, lane, figure_scale(rng, usher_kind), true, usher_scheme});
  double d = 0.0, behind = 0.35;
  bool first_rank = true;
  for (std::size_t i = 0; i < people.size();) {
    // The leader walks beside the usher; the others two by two.
    if (!first_rank) d += behind + gap_people + 0.35;
    int in_rank = first_rank ? 1 : std::min<int>(2, int(people.size() - i));
    for (int r = 0; r < in_rank; ++r, ++i) {
      // One lane each; a bearer walking alone keeps the left one, so that
      // nobody walks between the lanes behind a pair.
      double l = first_rank ? -lane : (r == 0 ? lane : -lane);
      out.push_back({people[i], d, l, figure_scale(rng, people[i]), false, scheme});
    }
    behind = 0.35;
    first_rank = false;
  }
  // Lanes stretch and shrink a little at corners (by the lane's offset
  // at a right angle), so a figure in the middle behind a pair keeps that
  // much more room.
  if (!beasts.empty()) d += 2 * lane;
  std::size_t h = 0;
  for (const auto& b : beasts) {
    if (is_led(b.kind) && b.scale >= 0.8 && h < handler_kinds.size()) {
      d += behind + gap + 0.35;
      out.push_back({handler_kinds[h], d, 0.0, figure_scale(rng, handler_kinds[h]), false, scheme});
      ++h;
      behind = 0.35;
    }
    Footprint fp = footprint(b.kind, b.scale);
    // A long body swings its head wide at a corner: more room before it.
    d += behind + gap + fp.ahead + 0.25 * std::max(0.0, fp.ahead - 0.6);
    out.push_back({b.kind, d, 0.0, figure_scale(rng, b.kind, b.scale), false, scheme});
    behind = fp.behind;
  }
  return out;
}

}  // namespace

bool bake_processions(Festival& f, std::string* error) {
  const auto& pj = eng::json_member(f.desc(), "procession");
  const auto& dels = eng::json_member(f.desc(), "delegations");
  if (!pj.is_object() || !dels.is_array() || dels.empty()) return true;
  const auto& circuit = eng::json_member(pj, "circuit");
  std::vector<glm::dvec2> pts;
  for (const auto& w : circuit) pts.push_back(to_point(eng::json_member(w, "at")));
  Path path(pts, true);
  if (path.vertices().size() != pts.size() + 1) {
    if (error) *error = "procession: the circuit repeats a point or has fewer than two";
    return false;
  }
  std::vector<SpeedMark> speeds{{0.0, eng::json_number(pj, "speed", 0.95)}};
  std::vector<Stop> stops;
  double s_arrive = -1.0;
  const std::string arrive_at = eng::json_string(pj, "arrive", "audience");
  for (std::size_t i = 0; i < circuit.size(); ++i) {
    const auto& w = circuit[i];
    double s = path.vertex_s()[i];
    if (w.contains("speed")) speeds.push_back({s, eng::json_number(w, "speed")});
    if (w.contains("stop")) {
      Stop st;
      st.s = s;
      st.seconds = eng::json_number(w, "stop");
      st.action = action_named(eng::json_string(w, "action"));
      if (w.contains("face")) st.has_face = true, st.face_yaw = deg(eng::json_number(w, "face"));
      stops.push_back(st);
    }
    if (eng::json_string(w, "name") == arrive_at) s_arrive = s;
  }
  if (s_arrive < 0) {
    if (error) *error = "procession: no circuit point is named \"" + arrive_at + "\"";
    return false;
  }
  // The circuit is the delegations' own: lanes, the widest figure and a
  // little room.
  f.reserve(pts, true, eng::json_number(pj, "lane", 0.4) + 1.0);
  Schedule sc = Schedule::walk(path.length(), speeds, stops);
  double period = sc.period();
  double arrive = sc.t_at(s_arrive);
  double interval = period / double(dels.size());
  double lane = eng::json_number(pj, "lane", 0.4);

  // Marching order of every delegation first, so that each place in the
  // line gets one route, checked for the widest figure that walks it.
  std::vector<std::vector<Member>> all;
  for (std::size_t i = 0; i < dels.size(); ++i) {
    auto rng = f.rng("delegation " + std::to_string(i));
    all.push_back(formation(f, rng, dels[i], int(i), lane));
  }
  struct Slot {
    double d, lane, half_width = 0.0;
    int row = -1;
  };
  std::map<std::pair<long, long>, Slot> slots;
  auto key = [](const Member& m) { return std::make_pair(std::lround(m.d * 100), std::lround(m.lane * 100)); };
  for (const auto& del : all) {
    for (const auto& m : del) {
      auto& s = slots[key(m)];
      s.d = m.d, s.lane = m.lane;
      s.half_width = std::max(s.half_width, footprint(m.kind, m.scale).half_width);
    }
  }
  std::map<long, std::vector<glm::dvec2>> lanes;
  for (auto& [k, s] : slots) {
    auto& lv = lanes[k.second];
    if (lv.empty()) lv = path.lane(s.lane);
    Keys keys = follow(path, lv, sc, s.d);
    drape(keys, f.ground());
    char what[96];
    std::snprintf(what, sizeof what, "procession place %.2f m back, %.2f m left", s.d, s.lane);
    s.row = f.add_route(std::move(keys), what, s.half_width);
  }

  for (std::size_t i = 0; i < dels.size(); ++i) {
    const auto& del = dels[i];
    // The first is already a quarter of the interval on its way when the
    // scene's clock starts, so a run opens with a delegation climbing the
    // stairway rather than one about to set out.
    double phase = interval * (double(i) + 0.25);
    auto rng = f.rng("delegation colours " + std::to_string(i));
    int leader_row = -1;
    bool complete = true;
    for (const auto& m : all[i]) {
      int row = slots[key(m)].row;
      if (row < 0) {
        complete = false;
        continue;
      }
      if (m.usher) leader_row = row;
      AgentRow a;
      a.kind = m.kind;
      a.row = row;
      a.phase = phase;
      a.alpha = m.scale;
      colour_agent(f, rng, a, m.scheme);
      f.bake().add_agent(a);
    }
    if (!complete) f.warn("delegation " + std::to_string(i) + " lost figures whose routes failed");
    if (leader_row >= 0) f.bake().add_procession({leader_row, phase, arrive, int(i)});
    f.bake().add_delegation(eng::json_member(del, "name"), eng::json_member(del, "text"));
  }
  return true;
}

}  // namespace crowd
