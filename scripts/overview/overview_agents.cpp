/*
 * Turns agents.json and routes.bin into instanced batches of moving figures and still props, all
 * added as nodes under the overview's root. place() checks the data, keeps the route key frames
 * both as an array for route_pos() and as a texture for the agent shader, sorts the rows by kind
 * and cell, and makes one multimesh per bucket. Nothing here moves a figure each frame: an
 * instance carries its route row and phase, and route_pos() works from the same sim_time that the
 * root hands to the shaders as `ov_time`. Props follow the agents, and braziers add flames and
 * lights that are passed on to Lighting.
 */
#include "scripts/overview/overview_agents.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>

#include "engine/core/log.h"
#include "engine/core/rng.h"
#include "engine/io/content_root.h"
#include "engine/resource/material.h"
#include "engine/resource/texture.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/multi_mesh.h"
#include "scripts/overview/agent_meshes.h"
#include "scripts/overview/crowd_files.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_instances.h"
#include "scripts/overview/overview_lighting.h"
#include "scripts/overview/route_image.h"
#include "scripts/site_frame.h"

namespace ov {
namespace {

using eng::OrderedJson;

// Twelve reals of transform, four of colour and four of custom data for one instance; agent_mmi()
// writes them in that order.
constexpr int INSTANCE_REALS = 20;
constexpr float PROP_RANGE = 3000.0f;
constexpr float FLAME_RANGE = 2500.0f;

// True when all six characters are hex digits: "0x12ab" is refused because parsing stops at the x,
// short of the end. On failure `out` keeps its value, so hexcol() and packcol() fall back to the
// zero they start from.
bool hex6(std::string_view h, std::uint32_t& out) {
  if (h.size() != 6) return false;
  std::uint32_t v = 0;
  auto [p, ec] = std::from_chars(h.data(), h.data() + 6, v, 16);
  if (ec != std::errc() || p != h.data() + 6) return false;
  out = v;
  return true;
}

bool is_hex6(const OrderedJson& j) {
  std::uint32_t v;
  return j.is_string() && hex6(j.get_ref<const std::string&>(), v);
}

// The view points into the JSON value's own string, so it must not outlive the parsed document.
std::string_view str_of(const OrderedJson& j) {
  return j.is_string() ? std::string_view(j.get_ref<const std::string&>()) : std::string_view();
}

// A route box [min x, min y, min z, max x, max y, max z], or false.
bool route_box(const OrderedJson& bbox, int row, glm::vec3& lo, glm::vec3& hi) {
  // Both corners are written after every check has passed; on false they keep whatever they held.
  // The -1 that as_int() gives for an impossible row ends here too.
  if (!bbox.is_array() || row < 0 || std::size_t(row) >= bbox.size()) return false;
  const OrderedJson& b = bbox[std::size_t(row)];
  if (!b.is_array() || b.size() < 6) return false;
  for (int i = 0; i < 6; ++i)
    if (!b[i].is_number()) return false;
  lo = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>()};
  hi = {b[3].get<float>(), b[4].get<float>(), b[5].get<float>()};
  return true;
}

// Truncates toward zero: 2.9 gives 2 and -0.5 gives 0. The range is tested first because casting a
// double that no int can hold is undefined; such values give -1, which the row checks refuse. The
// caller must already know that `j` is a number.
int as_int(const OrderedJson& j) {
  double d = j.get<double>();
  if (!std::isfinite(d) || d > 2147483647.0 || d < -2147483648.0) return -1;
  return int(std::trunc(d));
}

// Problems of single rows: the first few are named, the rest counted, so a
// broken file does not flood the log.
class RowProblems {
 public:
  explicit RowProblems(std::string file) : file_(std::move(file)) {}
  void add(const std::string& what) {
    if (++count_ <= 5) eng::log_warning("overview: " + file_ + ": " + what);
  }
  // The total includes the rows already named: eight bad rows give five warnings and then "8 rows
  // skipped in all". It is written when the object leaves its scope, so the scope sets its place
  // in the log.
  ~RowProblems() {
    if (count_ > 5) eng::log_warning("overview: " + file_ + ": " + std::to_string(count_) + " rows skipped in all");
  }

 private:
  std::string file_;
  int count_ = 0;
};

// Why an agent row cannot be placed, or empty when it can.
std::string agent_problem(const OrderedJson& a, const OrderedJson& bbox, int rows) {
  // The order matters: the size is tested before any field is indexed, and each field's type
  // before its value is read. place() and agent_mmi() rely on this and read the fields of an
  // accepted row without testing them again.
  if (!a.is_array() || a.size() < 7) return "expected seven fields";
  if (!a[0].is_string()) return "field 0 (kind) is not a string";
  if (!Crowds::agent_kind(str_of(a[0]))) return "unknown kind \"" + a[0].get<std::string>() + "\"";
  if (!a[1].is_number()) return "field 1 (route row) is not a number";
  if (!a[2].is_number()) return "field 2 (phase) is not a number";
  for (int i = 3; i < 6; ++i)
    if (!is_hex6(a[i])) return "field " + std::to_string(i) + " is not a colour of six hex digits";
  if (!a[6].is_number()) return "field 6 is not a number";
  int row = as_int(a[1]);
  glm::vec3 lo, hi;
  if (row < 0 || row >= rows) return "route row " + std::to_string(row) + " is not in routes.bin (" +
                                     std::to_string(rows) + " rows)";
  if (!route_box(bbox, row, lo, hi)) return "route row " + std::to_string(row) + " has no box in bbox";
  return {};
}

// All surfaces share the one material object, so a parameter changed on it later shows in every
// batch that uses the mesh.
void give_material(const std::shared_ptr<eng::Mesh>& mesh, std::shared_ptr<eng::Material> mat) {
  for (auto& s : mesh->surfaces) s.material = mat;
}

std::shared_ptr<eng::Mesh> near_mesh_of(const Crowds::AgentKind& k) {
  std::string_view b = k.builder;
  if (b == "person") return AgentMeshes::person(k.kind);
  if (b == "animal") return AgentMeshes::animal(k.kind);
  return AgentMeshes::vehicle(k.kind);
}

}  // namespace

Crowds::Crowds(Overview& root) : root_(root) {}
Crowds::~Crowds() = default;

// Replaces only what route_pos() reads, `k` key frames of eight floats per route; the route
// texture and its width stay as they are.
void Crowds::set_routes(std::vector<float> data, int k) {
  route_data_ = std::move(data);
  route_k_ = k;
}

const Crowds::AgentKind* Crowds::agent_kind(std::string_view kind) {
  for (const auto& k : AGENT_KINDS)
    if (kind == k.kind) return &k;
  return nullptr;
}

glm::vec4 Crowds::hexcol(std::string_view h) {
  // Text that is not six hex digits gives opaque black. "ff8000" gives (1, 0.502, 0, 1).
  std::uint32_t v = 0;
  hex6(h, v);
  return {float((v >> 16) & 255u) / 255.0f, float((v >> 8) & 255u) / 255.0f, float(v & 255u) / 255.0f, 1.0f};
}

// A colour as one number, so that it fits a single custom data channel. Its 24 bits survive the
// later cast to float, which holds every whole number up to 16777216: "ff8000" travels as
// 16744448.
double Crowds::packcol(std::string_view h) {
  std::uint32_t v = 0;
  hex6(h, v);
  return double(v);
}

// Position on a looping route at the current sim_time, found by searching the key frames and
// blending linearly between two. With keys at 0, 10 and 20 seconds, sim_time 40 and phase 5, tau
// is 45 modulo 20 = 5, which lies halfway between the first two keys.
Crowds::RoutePos Crowds::route_pos(int row, double phase) const {
  const int k = route_k_;
  if (row < 0 || k <= 0) return {};
  const std::size_t base = std::size_t(row) * std::size_t(k) * 8;
  // A row outside the loaded data, or any row while no routes are loaded, gets a default result
  // instead of a read past the end.
  if (base + std::size_t(k) * 8 > route_data_.size()) return {};
  auto t = [&](int i) { return double(route_data_[base + std::size_t(i) * 8 + 3]); };
  auto p = [&](int i) {
    const float* q = &route_data_[base + std::size_t(i) * 8];
    return glm::dvec3(q[0], q[1], q[2]);
  };
  // The last key's time is the length of the loop. The floor of 0.01 keeps fmod from a zero
  // divisor when a route's times are all zero.
  double period = std::max(t(k - 1), 0.01);
  double tau = std::fmod(root_.sim_time + phase, period);
  // fmod keeps the sign of its first operand: -5 in a period of 20 stays -5 and becomes 15 here.
  if (tau < 0.0) tau += period;
  int lo = 0, hi = k - 1;
  while (lo < hi) {
    // Finds the last key whose time is not after tau. Rounding the middle up is what ends the
    // loop: with lo 0 and hi 1, rounding down would give 0 again and `lo = mid` would make no
    // progress.
    int mid = (lo + hi + 1) / 2;
    if (t(mid) <= tau)
      lo = mid;
    else
      hi = mid - 1;
  }
  int a = lo, b = std::min(lo + 1, k - 1);
  // At the last key `a` and `b` are the same, and two keys may share a time; the minimum avoids a
  // division by zero in both cases.
  double dt = std::max(t(b) - t(a), 0.0001);
  double f = std::clamp((tau - t(a)) / dt, 0.0, 1.0);
  return {glm::vec3(p(a) + (p(b) - p(a)) * f), tau};
}

// Creates the kind and the cell on first use. The rows are kept as pointers into the parsed JSON,
// so the batches must be built while that document is alive.
void Crowds::bucket(AgentBuckets& d, const std::string& kind, const AgentCell& c, AgentRow a) {
  d[kind][c].push_back(a);
}

std::shared_ptr<eng::ShaderMaterial> Crowds::agent_material(const std::string& kind,
                                                               std::shared_ptr<eng::Texture> routes, int k,
                                                               bool routed, int lod) const {
  auto m = std::make_shared<eng::ShaderMaterial>(eng::Shader::load("shaders/ov_agent"));
  m->name = kind.empty() ? "ov_agent" : "ov_agent_" + kind;
  m->set_param("routed", routed);
  m->set_param("lod", lod);
  // Copied when the material is made, as it is into the batches' ranges, so the root must have
  // chosen its value for the renderer tier before place() runs.
  m->set_param("lod_near", root_.agent_lod_near);
  // Props and boxes stand still and stop here, without route or gait parameters.
  if (!routed) return m;
  if (routes) m->set_param("routes", std::move(routes));
  m->set_param("kf", k);
  m->set_param("route_width", route_width_);
  if (const AgentKind* g = agent_kind(kind)) {
    m->set_param("stride", g->stride);
    m->set_param("leg_swing", g->leg_swing);
    m->set_param("arm_swing", g->arm_swing);
    m->set_param("bob", g->bob);
  }
  return m;
}

eng::MultiMeshInstance3D* Crowds::agent_mmi(std::shared_ptr<eng::Mesh> mesh, const std::vector<AgentRow>& list,
                                               const eng::OrderedJson& bbox, float range, bool shadows) {
  std::vector<float> reals;
  reals.reserve(list.size() * INSTANCE_REALS);
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (AgentRow a : list) {
    const OrderedJson& r = *a;
    int row = as_int(r[1]);
    glm::vec4 c = hexcol(str_of(r[3]));
    // With the same identity transform for all, figures of one batch differ only in colour and
    // custom data: field 3 and field 6 fill the colour, then come route row, phase and the packed
    // colours of fields 4 and 5.
    float v[INSTANCE_REALS] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0,  // identity, zero origin
                               c.r, c.g, c.b, r[6].get<float>(),
                               float(row), r[2].get<float>(), float(packcol(str_of(r[4]))),
                               float(packcol(str_of(r[5])))};
    reals.insert(reals.end(), v, v + INSTANCE_REALS);
    glm::vec3 blo, bhi;
    if (route_box(bbox, row, blo, bhi)) {
      lo = glm::min(lo, blo);
      hi = glm::max(hi, bhi);
    }
  }
  // No row had a box, so the limits are still inverted; collapse them before they produce a huge
  // negative size.
  if (lo.x > hi.x) lo = hi = glm::vec3(0.0f);
  auto mm = std::make_shared<eng::MultiMesh>();
  mm->mesh = std::move(mesh);
  mm->use_colors = true;
  mm->use_custom_data = true;
  mm->set_buffer(reals);
  auto* node = root_.add_new<eng::MultiMeshInstance3D>("Agents");
  node->multimesh = mm;
  // The instance transforms all sit at the origin and say nothing about where the figures are, so
  // the bounds come from the routes' boxes. The margin is 4 on each horizontal side, 1 below and 5
  // above (6 more height, starting 1 lower).
  eng::Aabb box{lo - glm::vec3(4, 1, 4), hi - lo + glm::vec3(8, 6, 8)};
  node->custom_aabb = box;
  // A figure in a corner of the box is half the horizontal diagonal away from its centre, so that
  // much is added to the range. A box of 300 by 400 adds 250, and a range of 260 becomes 510.
  node->visibility_range_end = range + std::sqrt(box.size.x * box.size.x + box.size.z * box.size.z) / 2.0f;
  node->visibility_range_end_margin = 0.0f;
  node->cast_shadow = shadows ? eng::ShadowCasting::On : eng::ShadowCasting::Off;
  node->add_to_group("perf_agents");
  return node;
}

void Crowds::place() {
  const std::string file = std::string(Overview::OV) + "agents.json";
  if (!eng::ContentRoot::exists(file)) {
    eng::log_warning("overview: no agents.json (tools/overview/agents)");
    return;
  }
  std::string err;
  auto text = eng::ContentRoot::read_text(file, &err);
  std::optional<OrderedJson> parsed;
  if (text) parsed = eng::parse_json_ordered(*text, file, &err);
  if (!parsed) {
    eng::log_warning("overview: " + err);
    return;
  }
  const OrderedJson& data = *parsed;
  if (!data.is_object()) {
    eng::log_warning("overview: " + file + ": expected a JSON object");
    return;
  }
  // The members that the code below indexes without looking again, each with the test it must pass
  // and the words for the warning. "files" and "boxes" are optional and tested where they are
  // used.
  struct Need {
    const char* name;
    bool (OrderedJson::*is)() const noexcept;
    const char* form;
  } needs[] = {{"K", &OrderedJson::is_number, "a number"},     {"rows", &OrderedJson::is_number, "a number"},
               {"bbox", &OrderedJson::is_array, "an array"},   {"agents", &OrderedJson::is_array, "an array"},
               {"props", &OrderedJson::is_object, "an object"}};
  for (const auto& n : needs) {
    auto it = data.find(n.name);
    if (it == data.end() || !((*it).*n.is)()) {
      eng::log_warning("overview: " + file + ": member \"" + n.name + "\" must be " + n.form);
      return;
    }
  }
  RouteShape shape;
  if (!route_shape(data["K"], data["rows"], file, shape, &err)) {
    eng::log_warning("overview: " + err);
    return;
  }
  // Within the limits, both fit an int and 2 * K does too.
  const int k = int(shape.k), rows = int(shape.rows);
  const OrderedJson& bbox = data["bbox"];

  // The route image: 2 * K pixels of four floats per route row.
  const std::string routes_file = std::string(Overview::OV) + "routes.bin";
  bool routes_ok = false;
  // Routes that do not fit the route image join this set further down. Agents and processions on
  // any of its rows are left out, so the follow mode is not offered a file that has no figures.
  std::set<int> refused;  // routes whose values are not all finite
  route_k_ = k;
  if (auto bytes = eng::ContentRoot::read_bytes(routes_file, &err); !bytes) {
    eng::log_warning("overview: " + err);
  } else if (std::string why = route_size_problem(bytes->size(), shape, routes_file, file); !why.empty()) {
    eng::log_warning("overview: " + why);
  } else {
    routes_ok = true;
    for (std::uint32_t r : refuse_nonfinite_routes(*bytes, shape)) refused.insert(int(r));
    if (!refused.empty())
      eng::log_warning("overview: " + nonfinite_routes_warning({refused.begin(), refused.end()}, routes_file));
    route_data_.resize(bytes->size() / 4);
    if (!bytes->empty()) std::memcpy(route_data_.data(), bytes->data(), bytes->size());
    const RouteLayout layout = route_layout(rows, k, route_image_side_);
    if (layout.routes < rows) {
      eng::log_warning("overview: " + routes_file + ": " + std::to_string(rows) + " routes of " + std::to_string(k) +
                       " key frames do not fit a route image of " + std::to_string(route_image_side_) + " x " +
                       std::to_string(route_image_side_) + " texels; the figures of routes " +
                       std::to_string(layout.routes) + " to " + std::to_string(rows - 1) + " are left out");
      for (int r = layout.routes; r < rows; ++r) refused.insert(r);
    }
    // Must be set before the first routed agent_material(), which copies it into the material.
    route_width_ = layout.width;
    if (rows > 0) {
      std::vector<float> texels = route_image_texels(route_data_, k, layout);
      std::vector<std::uint8_t> raw(texels.size() * 4);
      if (!raw.empty()) std::memcpy(raw.data(), texels.data(), raw.size());
      auto img = eng::Image::from_raw(layout.width, layout.height, eng::Image::Format::RGBAF, std::move(raw));
      route_tex_ = eng::Texture::from_image(img);
      // The texels are positions and times, not colours: mipmaps, filtering or sRGB conversion
      // would mix neighbouring key frames or bend their values.
      route_tex_->mipmaps = false;
      route_tex_->srgb = false;
      route_tex_->repeat = false;
      route_tex_->filter = eng::Texture::Filter::Nearest;
      route_tex_->path = routes_file;
    }
  }
  files_.clear();
  if (auto it = data.find("files"); it != data.end() && it->is_array())
    for (const auto& f : *it) {
      if (!f.is_object()) continue;
      Procession p;
      auto num = [&](const char* key, double def) {
        auto m = f.find(key);
        return m != f.end() && m->is_number() ? m->get<double>() : def;
      };
      // A number no int can hold names no row and no nation (-1).
      auto whole = [](double d) { return std::isfinite(d) && std::fabs(d) < 2147483647.0 ? int(std::trunc(d)) : -1; };
      p.row = whole(num("row", 0));
      p.phase = num("phase", 0);
      p.arrive = num("arrive", 0);
      p.nation = whole(num("nation", 0));
      // A procession with row -1 stays in the list; route_pos() answers it with a default
      // position.
      if (!refused.count(p.row)) files_.push_back(p);
    }

  // Bucket the agents by kind and cell, in file order.
  AgentBuckets near, far;
  const OrderedJson& agents = data["agents"];
  if (!routes_ok && !agents.empty()) {
    eng::log_warning("overview: " + std::to_string(agents.size()) + " agents of " + file +
                     " left out: their routes cannot be read");
  } else {
    RowProblems problems(file);
    for (std::size_t i = 0; i < agents.size(); ++i) {
      const OrderedJson& a = agents[i];
      if (std::string why = agent_problem(a, bbox, rows); !why.empty()) {
        problems.add("agent " + std::to_string(i) + ": " + why);
        continue;
      }
      if (refused.count(as_int(a[1]))) continue;  // told above
      glm::vec3 lo, hi;
      // The result can be ignored because agent_problem() has already read this same box.
      route_box(bbox, as_int(a[1]), lo, hi);
      float cx = (lo.x + hi.x) / 2.0f, cz = (lo.z + hi.z) / 2.0f;
      // Long routes get near batches of their own. A batch's bounds and range grow with the boxes
      // of all its routes, so one long route would keep a whole cell of short ones drawn from much
      // farther away.
      bool long_route = std::max(hi.x - lo.x, hi.z - lo.z) > LONG_ROUTE;
      const std::string& kind = a[0].get_ref<const std::string&>();
      // Floor, not truncation, keeps the cells equal in size around zero: a centre half a chunk
      // below zero falls in cell -1, where truncation would join it to cell 0. Birds skip the near
      // buckets because they have a single mesh for all distances.
      if (kind != "bird")
        bucket(near, kind,
                {int(std::floor(cx / AGENT_CHUNK)), int(std::floor(cz / AGENT_CHUNK)), long_route ? 1 : 0}, &a);
      bucket(far, kind, {int(std::floor(cx / AGENT_FAR_CHUNK)), int(std::floor(cz / AGENT_FAR_CHUNK)), 0}, &a);
    }
  }

  // One near and one far mesh per kind, each with one material shared by
  // all of the kind's batches.
  int count = 0;
  // Every accepted agent is in `far`, birds included, so this loop meets each kind once and its
  // row counts add up to the number of agents placed.
  for (const auto& [kind, cells] : far) {
    // The lookup cannot be null here: agent_problem() refused rows of unknown kinds.
    const AgentKind& g = *agent_kind(kind);
    const bool bird = kind == "bird";
    auto near_mesh = near_mesh_of(g);
    give_material(near_mesh, agent_material(kind, route_tex_, k, true, bird ? 0 : 1));
    if (bird) {
      // Birds use their one mesh out to the far range and cast their own shadow, unlike the far
      // batches of other kinds, which cast none.
      for (const auto& [c, list] : cells) agent_mmi(near_mesh, list, bbox, g.far_range, true)->set_name(kind);
    } else {
      auto far_mesh = AgentMeshes::far(kind);
      give_material(far_mesh, agent_material(kind, route_tex_, k, true, 2));
      for (const auto& [c, list] : cells)
        agent_mmi(far_mesh, list, bbox, g.far_range, false)->set_name(kind + "_far");
      // Near figures cast the far shape's shadow: the shadow maps shade every
      // vertex of a figure with the route search, and a few texels of
      // shadow do not show the near mesh's limbs and folds.
      std::shared_ptr<eng::Material> shadow_mat;
      if (const auto* nc = near.find(kind))
        for (const auto& [c, list] : *nc) {
          const std::string name = kind + (c[2] ? "_near_long" : "_near");
          auto* b = agent_mmi(near_mesh, list, bbox, root_.agent_lod_near, false);
          b->set_name(name);
          // Beyond the near band every figure of the batch is a point.
          b->visibility_box_range = root_.agent_lod_near;
          // Made for the first near cell and shared by the rest of the kind. It is set as an
          // override because the far mesh's surfaces already hold the far batches' material;
          // giving the mesh another would change those batches too.
          if (!shadow_mat) shadow_mat = agent_material(kind, route_tex_, k, true, 1);
          auto* s = agent_mmi(far_mesh, list, bbox, root_.agent_lod_near, true);
          s->set_name(name + "_shadow");
          s->cast_shadow = eng::ShadowCasting::ShadowsOnly;
          s->material_override = shadow_mat;
          s->visibility_box_range = root_.agent_lod_near;
        }
    }
    for (const auto& [c, list] : cells) count += int(list.size());
  }

  place_props(data);

  char line[96];
  std::snprintf(line, sizeof line, "overview: %d agents on %d routes", count, rows);
  eng::print_line(line);
}

void Crowds::place_props(const eng::OrderedJson& data) {
  const std::string file = std::string(Overview::OV) + "agents.json";
  // The fixed seed gives each prop the same colours at every start, as long as the order of keys
  // and rows in the file stays the same.
  eng::Rng rng(340);
  RowProblems problems(file);
  const OrderedJson& props = data.contains("props") ? data["props"] : OrderedJson::object();
  for (const auto& [key, rows] : props.items()) {
    std::vector<eng::Transform3D> xforms;
    std::vector<const OrderedJson*> kept;
    if (rows.is_array())
      for (std::size_t i = 0; i < rows.size(); ++i) {
        eng::Transform3D t;
        if (!site::row_transform(eng::Json(rows[i]), t)) {
          problems.add("prop \"" + key + "\" row " + std::to_string(i) + ": expected [x, y, z, yaw, scale, ...]");
          continue;
        }
        // `xforms` and `kept` grow together, so index i means the same row in both even after bad
        // rows were skipped.
        xforms.push_back(t);
        kept.push_back(&rows[i]);
      }
    else
      problems.add("prop \"" + key + "\": expected a list of rows");

    // Keys with this prefix name a model file of the kit and go through the kit's batches; the
    // other keys are meshes built in code. Kit props draw no random numbers.
    if (key.rfind("ov_", 0) == 0) {
      root_.instances().kit_batches(std::string(Overview::KIT_DIR) + key + ".glb", key, xforms);
      continue;
    }
    auto mesh = AgentMeshes::prop(key);
    give_material(mesh, agent_material(key, nullptr, 0, false, 0));
    auto mm = std::make_shared<eng::MultiMesh>();
    mm->mesh = mesh;
    mm->use_colors = true;
    mm->use_custom_data = true;
    mm->set_instance_count(xforms.size());
    const bool royal = key == "tent_royal";
    const auto& cloths = key == "tent_noble" ? NOBLE_TENTS : TENT_COLOURS;
    for (std::size_t i = 0; i < xforms.size(); ++i) {
      const OrderedJson& r = *kept[i];
      std::string cloth = ROYAL_TENT_CLOTH;
      // Both colour lists need at least six entries. The draws come before the row's own colours
      // are looked at, so adding a colour to one row does not shift the random colours of the rows
      // after it.
      if (!royal) cloth = cloths[rng.next_u32() % 6];
      std::string trim = NOBLE_TENTS[rng.next_u32() % 6];
      // Fields 5 and 6 of a row, when they are valid colours, replace the drawn cloth and trim;
      // anything else there is ignored without a warning.
      if (r.size() > 5 && is_hex6(r[5])) cloth = r[5].get<std::string>();
      if (r.size() > 6 && is_hex6(r[6])) trim = r[6].get<std::string>();
      mm->set_transform(i, xforms[i]);
      mm->set_color(i, hexcol(cloth));
      // Same channels as for the agents: main colour in the instance colour, two packed colours in
      // the last two custom values. The first two, route row and phase for an agent, stay zero.
      mm->set_custom_data(i, {0.0f, 0.0f, float(packcol(trim)), float(packcol(PROP_THIRD_COLOUR))});
    }
    auto* node = root_.add_new<eng::MultiMeshInstance3D>(key);
    node->multimesh = mm;
    node->visibility_range_end = PROP_RANGE;
    node->cast_shadow = eng::ShadowCasting::On;
    node->add_to_group("perf_agents");
    if (key == "brazier") flames(xforms);
  }

  auto boxes = data.find("boxes");
  if (boxes != data.end() && boxes->is_array() && !boxes->empty()) {
    auto mesh = AgentMeshes::boxes(eng::Json(*boxes));
    give_material(mesh, agent_material("", nullptr, 0, false));
    auto* node = root_.add_new<eng::MeshInstance3D>("BoxList");
    node->set_mesh(mesh);
    node->add_to_group("then_only");
  }
}

// Gives each brazier a flame, a pool of light on the ground and a point light, all from the
// braziers' own transforms. Lighting must exist by now, since it receives both materials and the
// lights.
void Crowds::flames(const std::vector<eng::Transform3D>& xforms) {
  auto mesh = AgentMeshes::prop("flame");
  auto flame = std::make_shared<eng::ShaderMaterial>(eng::Shader::load("shaders/ov_flame"));
  flame->name = "ov_flame";
  give_material(mesh, flame);
  auto mm = std::make_shared<eng::MultiMesh>();
  mm->mesh = mesh;
  mm->set_instance_count(xforms.size());
  for (std::size_t i = 0; i < xforms.size(); ++i) mm->set_transform(i, xforms[i]);
  auto* node = root_.add_new<eng::MultiMeshInstance3D>("Flames");
  node->multimesh = mm;
  node->cast_shadow = eng::ShadowCasting::Off;
  node->visibility_range_end = FLAME_RANGE;
  node->add_to_group("then_only");
  // The ground each fire lights, seen from afar where the few point lights
  // of the renderer do not reach.
  auto pool_mesh = AgentMeshes::prop("fire_pool");
  auto pool = std::make_shared<eng::ShaderMaterial>(eng::Shader::load("shaders/ov_fire_pool"));
  pool->name = "ov_fire_pool";
  give_material(pool_mesh, pool);
  auto pools = std::make_shared<eng::MultiMesh>();
  pools->mesh = pool_mesh;
  pools->set_instance_count(xforms.size());
  for (std::size_t i = 0; i < xforms.size(); ++i) pools->set_transform(i, xforms[i]);
  auto* pool_node = root_.add_new<eng::MultiMeshInstance3D>("FirePools");
  pool_node->multimesh = pools;
  pool_node->cast_shadow = eng::ShadowCasting::Off;
  // Reaches 500 farther than the flames (3000 against 2500), so the lit ground outlasts the fire
  // itself as the camera draws back.
  pool_node->visibility_range_end = PROP_RANGE;
  pool_node->add_to_group("then_only");
  // Lighting gets the very material object the pool mesh uses, so one change of its parameters
  // reaches every pool; the flame material below is shared in the same way.
  root_.lighting().drive_fire_pools(pool);
  std::vector<eng::OmniLight3D*> lights;
  for (const auto& t : xforms) {
    auto* l = root_.add_new<eng::OmniLight3D>("BrazierLight");
    // The height is added to the origin alone, so a brazier's scale and rotation do not move its
    // light.
    l->set_position(t.origin + glm::vec3(0.0f, 1.9f, 0.0f));
    l->color = {1.0f, 0.62f, 0.3f};
    l->range = 9.0f;
    l->attenuation = 1.4f;
    l->shadow_enabled = false;
    l->distance_fade_enabled = true;
    l->distance_fade_begin = 500.0f;
    l->distance_fade_length = 200.0f;
    // Lights start hidden; showing them is left to Lighting, which is given the whole list below.
    l->set_visible(false);
    lights.push_back(l);
  }
  root_.lighting().drive_fire(flame, std::move(lights));
}

}  // namespace ov
